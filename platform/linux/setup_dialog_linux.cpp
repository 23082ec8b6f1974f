#include <gtk/gtk.h>

#include "platform/display_modes.h"  // SetupResult, the mode list
#include "platform/errors.h"      // fatalError
#include "platform/platform.h"    // windowDialog
#include "platform/setup_logo.h"  // setupLogoPixels

// List columns: the line shown and its item data.
enum { COLUMN_TEXT, COLUMN_ITEM, COLUMN_COUNT };

struct SetupDialog {
    GtkWidget* window;
    GtkWidget* modeView;
    GtkWidget* aspectView;
    GtkWidget* fullscreenBox;
    GtkWidget* loopBox;
    GtkWidget* antialiasBox;
    GtkWidget* exitButton;
    GtkWidget* runButton;
    int closed;
    int result;
    SetupResult settings;  // what "Run" made of the choices
};

static SetupDialog dialog;

static void openToolkit() {
    if (!gtk_init_check(nullptr, nullptr))
        fatalError("Cannot open the display for the setup dialog (is DISPLAY set?)");
}

// The logo's pixels are built into the program; the pixbuf only borrows them.
static GtkWidget* makeLogo() {
    guchar* pixels = const_cast<guchar*>(&setupLogoPixels[0][0][0]);
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(pixels, GDK_COLORSPACE_RGB, FALSE, 8,
                                                 SETUP_LOGO_WIDTH, SETUP_LOGO_HEIGHT,
                                                 SETUP_LOGO_WIDTH * 3, nullptr, nullptr);
    GtkWidget* image = gtk_image_new_from_pixbuf(pixbuf);
    g_object_unref(pixbuf);
    gtk_widget_set_halign(image, GTK_ALIGN_CENTER);
    return image;
}

// A single-choice list without header; selectedLine -1 leaves it without a selection.
static GtkWidget* makeList(const std::vector<std::string>& lines, const std::vector<int>& items,
                           int selectedLine, GtkWidget** view) {
    GtkListStore* store = gtk_list_store_new(COLUMN_COUNT, G_TYPE_STRING, G_TYPE_INT);
    for (size_t i = 0; i < lines.size(); i++) {
        GtkTreeIter iter;
        gtk_list_store_append(store, &iter);
        gtk_list_store_set(store, &iter, COLUMN_TEXT, lines[i].c_str(), COLUMN_ITEM, items[i], -1);
    }
    *view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    g_object_unref(store);
    GtkTreeView* tree = GTK_TREE_VIEW(*view);
    gtk_tree_view_set_headers_visible(tree, FALSE);
    gtk_tree_view_set_enable_search(tree, FALSE);
    gtk_tree_view_insert_column_with_attributes(tree, -1, "", gtk_cell_renderer_text_new(), "text",
                                                COLUMN_TEXT, nullptr);
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(tree), GTK_SELECTION_SINGLE);
    if (selectedLine >= 0) {
        // The cursor too, so that focusing the list keeps this line instead of taking the first.
        GtkTreePath* path = gtk_tree_path_new_from_indices(selectedLine, -1);
        gtk_tree_view_set_cursor(tree, path, nullptr, FALSE);
        gtk_tree_view_scroll_to_cell(tree, path, nullptr, FALSE, 0, 0);
        gtk_tree_path_free(path);
    }
    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), GTK_SHADOW_IN);
    gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(scroller), 72);
    gtk_container_add(GTK_CONTAINER(scroller), *view);
    return scroller;
}

// Labels with a mnemonic: Alt and the underlined letter ticks the box or presses the button.
static GtkWidget* makeCheck(const char* label, int checked) {
    GtkWidget* box = gtk_check_button_new_with_mnemonic(label);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(box), checked);
    return box;
}

// The item data of the selected line, or 0 when no line is selected.
static int selectedItem(GtkWidget* view, int* item) {
    GtkTreeModel* model;
    GtkTreeIter iter;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)), &model,
                                         &iter))
        return 0;
    gtk_tree_model_get(model, &iter, COLUMN_ITEM, item, -1);
    return 1;
}

// The list's lines and selection as its model holds them, for the test programs' report.
static void reportList(GtkWidget* view, const char* name) {
    GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(view));
    std::vector<std::string> lines;
    GtkTreeIter iter;
    for (gboolean more = gtk_tree_model_get_iter_first(model, &iter); more;
         more = gtk_tree_model_iter_next(model, &iter)) {
        gchar* text;
        gtk_tree_model_get(model, &iter, COLUMN_TEXT, &text, -1);
        lines.push_back(text);
        g_free(text);
    }
    int selected = -1;
    if (gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)), nullptr,
                                        &iter)) {
        GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
        selected = gtk_tree_path_get_indices(path)[0];
        gtk_tree_path_free(path);
    }
    reportListLines(name, lines, selected);
}

static int isChecked(GtkWidget* box) {
    return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(box)) ? 1 : 0;
}

static void closeDialog(int result) {
    dialog.result = result;
    dialog.closed = 1;
}

static void pressRun() {
    SetupChoice choice;
    choice.fullscreenChecked = isChecked(dialog.fullscreenBox);
    choice.loopChecked = isChecked(dialog.loopBox);
    choice.antialiasChecked = isChecked(dialog.antialiasBox);
    choice.modeNumber = 0;
    choice.modeSelected = selectedItem(dialog.modeView, &choice.modeNumber);
    choice.aspectItem = 0;
    choice.aspectSelected = selectedItem(dialog.aspectView, &choice.aspectItem);
    dialog.settings = setupResultFor(choice);
    closeDialog(1);
}

static void onRunClicked(GtkButton*, gpointer) { pressRun(); }
static void onExitClicked(GtkButton*, gpointer) { closeDialog(0); }

// A close request from the window manager counts as the dialog being destroyed.
static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer) {
    closeDialog(0);
    return TRUE;
}

static void onDestroy(GtkWidget*, gpointer) {
    dialog.window = nullptr;
    if (!dialog.closed) closeDialog(0);
}

// Return means "Run" wherever the focus is, except on "Exit" (as a dialog's default button
// behaves); Escape is swallowed so that it closes nothing.
static gboolean onKey(GtkWidget* window, GdkEventKey* event, gpointer) {
    switch (event->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
        if (gtk_window_get_focus(GTK_WINDOW(window)) == dialog.exitButton)
            closeDialog(0);
        else
            pressRun();
        return TRUE;
    case GDK_KEY_Escape: return TRUE;
    default: return FALSE;
    }
}

static gboolean onFocusIn(GtkWidget*, GdkEventFocus*, gpointer) {
    reportDialogFocus();
    return FALSE;
}

static GtkWidget* makeWindow() {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* win = GTK_WINDOW(window);
    gtk_window_set_title(win, "Tavrolumines");
    gtk_window_set_modal(win, TRUE);
    gtk_window_set_keep_above(win, TRUE);
    gtk_window_set_type_hint(win, GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_skip_taskbar_hint(win, TRUE);
    gtk_window_set_position(win, GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(win, FALSE);
    gtk_window_set_deletable(win, FALSE);
    gtk_container_set_border_width(GTK_CONTAINER(window), 2);
    g_signal_connect(window, "delete-event", G_CALLBACK(onDelete), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(onDestroy), nullptr);
    g_signal_connect(window, "key-press-event", G_CALLBACK(onKey), nullptr);
    g_signal_connect(window, "focus-in-event", G_CALLBACK(onFocusIn), nullptr);
    return window;
}

static GtkWidget* makeLists(const ModeList& modes) {
    std::vector<std::string> aspectLines(aspectNames, aspectNames + ASPECT_COUNT);
    std::vector<int> aspectItems;
    for (int i = 0; i < ASPECT_COUNT; i++) aspectItems.push_back(i);
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    GtkWidget* modeList =
        makeList(modes.lines, modes.modeNumbers, modes.selectedLine, &dialog.modeView);
    GtkWidget* aspectList =
        makeList(aspectLines, aspectItems, DEFAULT_ASPECT_ITEM, &dialog.aspectView);
    gtk_box_pack_start(GTK_BOX(row), modeList, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(row), aspectList, FALSE, FALSE, 0);
    return row;
}

static GtkWidget* makeControls() {
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    dialog.fullscreenBox = makeCheck("_Fullscreen", 1);
    dialog.loopBox = makeCheck("_Loop", 0);
    dialog.antialiasBox = makeCheck("_Anti-alias", 1);
    dialog.exitButton = gtk_button_new_with_mnemonic("E_xit");
    dialog.runButton = gtk_button_new_with_mnemonic("_Run");
    g_signal_connect(dialog.exitButton, "clicked", G_CALLBACK(onExitClicked), nullptr);
    g_signal_connect(dialog.runButton, "clicked", G_CALLBACK(onRunClicked), nullptr);
    gtk_box_pack_start(GTK_BOX(row), dialog.fullscreenBox, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), dialog.loopBox, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), dialog.antialiasBox, FALSE, FALSE, 0);
    // The buttons sit at the right end but stay after the check boxes in the focus order.
    gtk_widget_set_halign(dialog.exitButton, GTK_ALIGN_END);
    gtk_box_pack_start(GTK_BOX(row), dialog.exitButton, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(row), dialog.runButton, FALSE, FALSE, 0);
    return row;
}

// Logo on top, the two lists below it, the options and buttons in a row at the bottom.
static void buildDialog(const ModeList& modes) {
    dialog.window = makeWindow();
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    gtk_box_pack_start(GTK_BOX(column), makeLogo(), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), makeLists(modes), TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(column), makeControls(), FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(dialog.window), column);
    gtk_widget_set_can_default(dialog.runButton, TRUE);
    gtk_style_context_add_class(gtk_widget_get_style_context(dialog.runButton), "suggested-action");
    gtk_window_set_default(GTK_WINDOW(dialog.window), dialog.runButton);
    // Focus set before the window maps: otherwise GTK focuses the mode list, which then selects
    // its first line and hides that no 640 x 480 mode was preselected.
    gtk_window_set_focus(GTK_WINDOW(dialog.window), dialog.runButton);
}

// Destroys the window and lets GTK finish with it, so it is off the screen before the show's
// window opens.
static void removeDialog() {
    if (dialog.window) gtk_widget_destroy(dialog.window);
    while (gtk_events_pending()) gtk_main_iteration();
    gdk_display_sync(gdk_display_get_default());
}

static int runWindowDialog(SetupResult* settings) {
    openToolkit();
    ModeList modes = buildModeList(readDisplayModes());
    dialog = SetupDialog{};
    buildDialog(modes);
    gtk_widget_show_all(dialog.window);
    gtk_window_present(GTK_WINDOW(dialog.window));  // takes the keyboard even without a window manager
    if (reportSetupLists) {
        reportList(dialog.modeView, "mode");
        reportList(dialog.aspectView, "aspect");
    }
    while (!dialog.closed) gtk_main_iteration();
    removeDialog();
    if (dialog.result) *settings = dialog.settings;
    return dialog.result;
}

const DialogOps windowDialog = {runWindowDialog};
