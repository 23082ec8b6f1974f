// A measurement, not a test: the whole show on the caller clock at a 30 fps step in headless
// Chromium, each frame's turn and a one-pixel read timed by the page (?bench), as the capture
// tool's --bench times the desktop's.
//   node bench.js BUILD_WEB_DIR [WxH] [FRAMES]     (FRAMES 0: the whole song)
"use strict";
const path = require("path");
const { serve, address, openPage, waitForState, launch } = require("./lib");

(async () => {
  const folder = path.resolve(process.argv[2]);
  const size = process.argv[3] || "640x480";
  const frames = process.argv[4] || "0";
  const server = await serve(folder);
  const browser = await launch();
  try {
    const page = await openPage(browser, address(server, `?bench=${frames}&size=${size}&aspect=4:3`));
    page.on("console", (message) => { if (message.text().startsWith("bench ")) console.log(message.text()); });
    await waitForState(page, ["done", "error"], 3600000);
    const renderer = await page.evaluate(() => {
      const gl = document.createElement("canvas").getContext("webgl2");
      const info = gl.getExtension("WEBGL_debug_renderer_info");
      return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    });
    console.log(`renderer: ${renderer}; ${await page.evaluate(() => window.tvl02.state)}`);
  } finally {
    await browser.close();
    server.close();
  }
})();
