// What goes wrong in the browser ends with the show's own words in the page's message panel: a
// missing archive, one cut short, a damaged JPEG, a song the browser cannot decode (from the
// desktop's bad-data table, damaged by its tool), no WebGL 2, no audio. Nothing escapes unhandled.
//   node bad_data.js BUILD_WEB_DIR TABLE MAKER     (MAKER: the Linux build's tvl02-bad-data)
"use strict";
const assert = require("assert/strict");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { serve, address, openPage, waitForState, runTest } = require("./lib");

const folder = path.resolve(process.argv[2]);
const table = fs.readFileSync(process.argv[3], "utf8");
const maker = path.resolve(process.argv[4]);

function row(name) {
  for (const line of table.split("\n")) {
    const fields = line.split("|").map((f) => f.trim());
    if (!line.startsWith("#") && fields[0] === name) return {damage: fields[1], expect: fields[2]};
  }
  throw new Error("no case " + name);
}

// The page run with the given archive (null: none there) and stand-ins, to its message panel.
async function messageOf(browser, archive, setUp = null) {
  const server = await serve(folder, {"datafile.dat": archive});
  try {
    const page = await openPage(browser, address(server), setUp);
    await waitForState(page, "setup");
    await page.uncheck("#fullscreen");
    await page.click("#run");
    await waitForState(page, "error", 120000);
    assert.ok(await page.isVisible("#message-text"));
    assert.ok(!(await page.isVisible("#stage")), "the canvas is gone");
    assert.deepEqual(page.problems, []);
    const text = await page.textContent("#message-text");
    await page.click("#back");
    await waitForState(page, "setup", 20000);
    await page.close();
    return text;
  } finally {
    server.close();
  }
}

function damaged(work, name) {
  const { damage } = row(name);
  const out = path.join(work, name + ".dat");
  execFileSync(maker, [path.join(folder, "datafile.dat"), out, ...damage.split(/\s+/)], {stdio: "ignore"});
  return out;
}

runTest(async (browser) => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "tvl02-web-bad-"));
  process.on("exit", () => fs.rmSync(work, {recursive: true, force: true}));
  const cases = [];
  for (const name of ["missing", "cut-in-image", "jpeg-bad-codes", "mp3-garbage"]) {
    cases.push([`${name}: "${row(name).expect}"`, async () => {
      const archive = name === "missing" ? null : damaged(work, name);
      const text = await messageOf(browser, archive);
      assert.ok(text.startsWith(row(name).expect), text);
      if (name === "mp3-garbage") console.log("     " + text);
    }]);
  }
  cases.push(["no WebGL 2: the window's error", async () => {
    const text = await messageOf(browser, path.join(folder, "datafile.dat"), (page) => page.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
      };
    }));
    assert.equal(text, "Error occured while creating a window!");
  }]);
  cases.push(["no audio: the output device's error", async () => {
    const text = await messageOf(browser, path.join(folder, "datafile.dat"), (page) => page.addInitScript(() => {
      window.AudioContext = undefined;
    }));
    assert.equal(text, "Error initializing output device.");
  }]);
  return cases;
});
