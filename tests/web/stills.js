// The show's reference stills (30 song positions at 960 x 540, 16:9) drawn by the page on the
// caller clock and by the Linux build's capture tool, compared still by still in RGB.
//   node stills.js BUILD_WEB_DIR LINUX_BUILD_DIR     (the Linux build holds tvl02-capture)
"use strict";
const assert = require("assert/strict");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { serve, address, openPage, waitForState, runTest } = require("./lib");
const { readPng } = require("./png");

const folder = path.resolve(process.argv[2]);
const linux = path.resolve(process.argv[3]);
const positions = ["0.2", "0.5", "0.95", "1.2", "2.4", "3.5", "4.2", "5.3", "6.5", "8.2", "9.4", "9.6", "11", "12",
                   "13.5", "15.2", "16", "17.6", "19", "21", "22.5", "23.6", "25.6", "26.5", "28.2", "29", "30.5",
                   "30.8", "31.2", "31.45"];
const width = 960, height = 540;
// Two software rasterisers (llvmpipe under the desktop GL, SwiftShader under WebGL) round edges
// and interpolants apart. The bounds are a few times what the stills measure; a lost feature
// (fog, a combiner source, a texgen plane) moves a whole surface by far more.
const SHARE_OFF_BY_MORE_THAN_8 = 0.02;

function linuxStill(position, out) {
  execFileSync(path.join(linux, "tvl02-capture"), ["--size", `${width}x${height}`, "--aspect", "16:9", "--still", position,
                                                   "--out", out], {cwd: linux, stdio: ["ignore", "ignore", "pipe"]});
  return readPng(out);
}

// The page's pixels come from GL, bottom row first.
function compare(web, reference) {
  let over8 = 0, largest = 0;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const w = ((height - 1 - y) * width + x) * 4, r = (y * width + x) * 4;
      let d = 0;
      for (let k = 0; k < 3; k++) d = Math.max(d, Math.abs(web[w + k] - reference.rgba[r + k]));
      if (d > 8) over8++;
      largest = Math.max(largest, d);
    }
  }
  return {share: over8 / (width * height), largest};
}

runTest(async (browser) => {
  const server = await serve(folder);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "tvl02-web-stills-"));
  process.on("exit", () => fs.rmSync(work, {recursive: true, force: true}));
  let stills = [];
  return [
    ["the page draws the 30 stills on the caller clock", async () => {
      const page = await openPage(browser, address(server, `?stills=${positions.join(",")}&size=${width}x${height}&aspect=16:9`));
      await waitForState(page, ["done", "error"], 300000);
      assert.equal(await page.evaluate(() => window.tvl02.state), "done", await page.evaluate(() => window.tvl02.message));
      stills = await page.evaluate(() => window.tvl02.stills.map((s) => ({
        position: s.position, width: s.width, height: s.height,
        pixels: btoa(Array.from(s.pixels, (b) => String.fromCharCode(b)).join("")),
      })));
      assert.equal(stills.length, positions.length);
      assert.deepEqual(page.problems, []);
    }],
    ["each still is the Linux build's within the rasterisers' difference", async () => {
      const report = [], over = [];
      let worst = 0;
      for (let i = 0; i < positions.length; i++) {
        assert.equal(stills[i].width, width);
        const web = Buffer.from(stills[i].pixels, "base64");
        const result = compare(web, linuxStill(positions[i], path.join(work, `still-${positions[i]}.png`)));
        report.push(`${positions[i]}: ${(100 * result.share).toFixed(3)} % off by more than 8, largest ${result.largest}`);
        worst = Math.max(worst, result.share);
        if (result.share > SHARE_OFF_BY_MORE_THAN_8) over.push(report[i]);
      }
      console.log("     " + report.join("\n     "));
      console.log(`     worst ${(100 * worst).toFixed(3)} %`);
      assert.deepEqual(over, [], "stills over the bound");
    }],
  ];
});
