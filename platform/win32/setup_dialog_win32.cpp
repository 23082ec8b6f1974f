// The setup dialog as a modal Win32 dialog from the program's resources. Every failed call of its
// own handling ends the show with a short code; which code guards which call is fixed.
#include <windows.h>

#include "platform/display_modes.h"  // isModeOffered, modeLine, aspectNames, setupResultFor,
                                     // reportListLines, reportDialogFocus
#include "platform/errors.h"         // fatalError, fatalErrorf
#include "platform/platform.h"       // windowDialog
#include "platform/win32/setup_resources.h"

static int dialogEnded = 0;
static SetupResult chosen;  // what "Run" made of the choices

static void endDialog(HWND dialog, int result) {
    dialogEnded = 1;
    EndDialog(dialog, result);
}

// Adds a line with its item data; the codes name the two calls that may fail.
static int addLine(HWND list, const char* text, LPARAM item, const char* addFailed,
                   const char* dataFailed) {
    LRESULT line = SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)text);
    if (line == LB_ERR || line == LB_ERRSPACE) fatalError(addFailed);
    if (SendMessageA(list, LB_SETITEMDATA, (WPARAM)line, item) == LB_ERR) fatalError(dataFailed);
    return (int)line;
}

static void selectLine(HWND list, int line, const char* failed) {
    if (SendMessageA(list, LB_SETCURSEL, (WPARAM)line, 0) == LB_ERR) fatalError(failed);
}

static void fillModes(HWND dialog) {
    HWND list = GetDlgItem(dialog, SETUP_MODES);
    if (!list) fatalError("Error 7251");
    int listed = 0;
    for (const DisplayMode& mode : readDisplayModes()) {
        if (!isModeOffered(mode)) continue;
        int line = addLine(list, modeLine(mode).c_str(), mode.number, "Error 5127", "Error 1189");
        listed++;
        // Every 640 x 480 line takes the selection, so the last one keeps it.
        if (mode.width == 640 && mode.height == 480) selectLine(list, line, "Error 8812");
    }
    if (listed == 0) fatalErrorf("Could not find any suitable display modes");
}

static void fillAspects(HWND dialog) {
    HWND list = GetDlgItem(dialog, SETUP_ASPECTS);
    if (!list) fatalError("Error 6109");
    int line = addLine(list, aspectNames[0], 0, "Error 7989", "Error 7619");
    selectLine(list, line, "Error 1231");
    addLine(list, aspectNames[1], 1, "Error 8661", "Error 6561");
    addLine(list, aspectNames[2], 2, "Error 8491", "Error 9914");
}

// The list control's lines and selection as it holds them, for the test programs' report.
static void reportList(HWND dialog, int id, const char* name) {
    HWND list = GetDlgItem(dialog, id);
    std::vector<std::string> lines;
    for (LRESULT i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); i++) {
        std::string text(SendMessageA(list, LB_GETTEXTLEN, (WPARAM)i, 0) + 1, '\0');
        text.resize(SendMessageA(list, LB_GETTEXT, (WPARAM)i, (LPARAM)&text[0]));
        lines.push_back(text);
    }
    reportListLines(name, lines, (int)SendMessageA(list, LB_GETCURSEL, 0, 0));
}

// The logo is painted in pixels and the controls are placed in dialog units, which follow the
// dialog font's size: where the font is smaller than the one the layout was drawn for (a
// substitute for MS Sans Serif), the lists' top border would cross the logo's bottom rows. Then
// every control moves down by the overlap and the dialog grows by as much.
static const int logoTop = 2;
static const int logoHeight = 100;  // the bitmap's own height

static BOOL CALLBACK moveControlDown(HWND control, LPARAM by) {
    RECT box;
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, GetParent(control), (POINT*)&box, 2);
    SetWindowPos(control, nullptr, box.left, box.top + (int)by, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

static void keepControlsBelowTheLogo(HWND dialog) {
    RECT listTop = {0, 64, 0, 64};  // the lists' top in the resource, in dialog units
    MapDialogRect(dialog, &listTop);
    int overlap = logoTop + logoHeight + 1 - listTop.top;  // a pixel's gap above the border
    if (overlap <= 0) return;
    EnumChildWindows(dialog, moveControlDown, overlap);
    RECT frame;
    GetWindowRect(dialog, &frame);
    SetWindowPos(dialog, nullptr, frame.left, frame.top - overlap / 2, frame.right - frame.left,
                 frame.bottom - frame.top + overlap, SWP_NOZORDER | SWP_NOACTIVATE);
}

static void paintLogo(HWND dialog) {
    PAINTSTRUCT paint;
    HDC target = BeginPaint(dialog, &paint);
    HBITMAP logo = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(SETUP_LOGO));
    if (!logo) fatalError("Error 1299");
    BITMAP size;
    if (GetObjectA(logo, sizeof size, &size) == 0) fatalError("Error 8162");
    HDC source = CreateCompatibleDC(target);
    HGDIOBJ previous = SelectObject(source, logo);
    if (!BitBlt(target, 2, logoTop, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY))
        fatalError("Error 1712");
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(logo);
    EndPaint(dialog, &paint);
}

// The item data of the selected line; the codes name the missing list, no selection and a failed read.
static int selectedItem(HWND dialog, int id, const char* noList, const char* noSelection,
                        const char* readFailed) {
    HWND list = GetDlgItem(dialog, id);
    if (!list) fatalError(noList);
    LRESULT line = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (line == LB_ERR) fatalError(noSelection);
    LRESULT item = SendMessageA(list, LB_GETITEMDATA, (WPARAM)line, 0);
    if (item == LB_ERR) fatalError(readFailed);
    return (int)item;
}

static void pressRun(HWND dialog) {
    SetupChoice choice;
    choice.fullscreenChecked = IsDlgButtonChecked(dialog, SETUP_FULLSCREEN) == BST_CHECKED;
    choice.loopChecked = IsDlgButtonChecked(dialog, SETUP_LOOP) == BST_CHECKED;
    choice.antialiasChecked = IsDlgButtonChecked(dialog, SETUP_ANTIALIAS) == BST_CHECKED;
    choice.modeSelected = 1;
    choice.modeNumber = selectedItem(dialog, SETUP_MODES, "Error 9456", "Error 7678", "Error 3256");
    choice.aspectSelected = 1;
    choice.aspectItem = selectedItem(dialog, SETUP_ASPECTS, "Error 4589", "Error 9822", "Error 6123");
    chosen = setupResultFor(choice);  // "Error 9218" for an unknown aspect item
    endDialog(dialog, 1);
}

static INT_PTR CALLBACK setupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        CheckDlgButton(dialog, SETUP_FULLSCREEN, BST_CHECKED);
        CheckDlgButton(dialog, SETUP_ANTIALIAS, BST_CHECKED);
        keepControlsBelowTheLogo(dialog);
        fillModes(dialog);
        fillAspects(dialog);
        if (reportSetupLists) {
            reportList(dialog, SETUP_MODES, "mode");
            reportList(dialog, SETUP_ASPECTS, "aspect");
        }
        // The focus starts on "Run", so that a click on a list is what moves its selection.
        SetFocus(GetDlgItem(dialog, SETUP_RUN));
        return FALSE;
    case WM_PAINT: paintLogo(dialog); return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) reportDialogFocus();
        return FALSE;
    case WM_COMMAND:
        // Only the two buttons close the dialog; the cancel that Escape sends does nothing.
        if (LOWORD(wParam) == SETUP_RUN) pressRun(dialog);
        else if (LOWORD(wParam) == SETUP_EXIT) endDialog(dialog, 0);
        return TRUE;
    case WM_DESTROY:
        if (!dialogEnded) endDialog(dialog, 0);
        return TRUE;
    default: return FALSE;
    }
}

static int runWindowDialog(SetupResult* settings) {
    dialogEnded = 0;
    INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(SETUP_DIALOG),
                                     nullptr, setupDialogProc, 0);
    if (result == -1) fatalErrorf("Could not open the setup dialog (error %lu)", GetLastError());
    if (result == 1) *settings = chosen;
    return result == 1;
}

const DialogOps windowDialog = {runWindowDialog};
