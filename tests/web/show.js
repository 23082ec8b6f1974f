// The show in the browser as a viewer meets it: the setup page, Run, the song at real time, the
// keys, Escape back to the setup page, and fullscreen left as Escape.
//   node show.js BUILD_WEB_DIR
"use strict";
const assert = require("assert/strict");
const path = require("path");
const { serve, address, openPage, waitForState, positions, runTest } = require("./lib");

const folder = path.resolve(process.argv[2]);
const tempo = 143;
const msOf = (p) => p * 16 / tempo * 60000;

const sizes = (page) => page.evaluate(() => [...document.querySelectorAll("#size option")].map((o) => o.textContent));
const selectedSize = (page) => page.evaluate(() => document.querySelector("#size").selectedOptions[0].textContent);

// Frames drawn from now until `ms` later.
async function framesFor(page, ms) {
  const from = await page.evaluate(() => window.tvl02.frames.length);
  await page.waitForTimeout(ms);
  return positions(page, from);
}

// The least-squares slope of song time against page time.
function slope(frames) {
  const n = frames.length;
  const mt = frames.reduce((s, f) => s + f.t, 0) / n, mp = frames.reduce((s, f) => s + msOf(f.p), 0) / n;
  let num = 0, den = 0;
  for (const f of frames) {
    num += (f.t - mt) * (msOf(f.p) - mp);
    den += (f.t - mt) * (f.t - mt);
  }
  return num / den;
}

runTest(async (browser) => {
  const server = await serve(folder);
  let page;
  return [
    ["the setup page offers the sizes of the aspect that fit the window", async () => {
      page = await openPage(browser, address(server, "?report=1"));
      await waitForState(page, "setup");
      await page.uncheck("#fullscreen");
      assert.deepEqual(await sizes(page), ["640 x 480", "800 x 600", "960 x 720", "1024 x 768"]);
      assert.equal(await selectedSize(page), "640 x 480");
      await page.check('input[name="aspect"][value="2"]');
      assert.deepEqual(await sizes(page), ["640 x 360", "854 x 480", "960 x 540", "1024 x 576", "1280 x 720"]);
      assert.equal(await selectedSize(page), "640 x 360");
      await page.check('input[name="aspect"][value="0"]');
      assert.ok(await page.isEnabled("#run"));
      assert.match(await page.textContent("#flashes"), /bright flashes/);
    }],
    ["Run starts the show on a canvas of the chosen size, the song at real time", async () => {
      await page.selectOption("#size", {label: "800 x 600"});
      await page.click("#run");
      await page.waitForFunction(() => window.tvl02.times.music, null, {timeout: 120000});
      const canvas = await page.evaluate(() => { const c = document.getElementById("canvas"); return [c.width, c.height]; });
      assert.deepEqual(canvas, [800, 600]);
      const frames = await framesFor(page, 11000);
      assert.ok(frames.length > 100, `${frames.length} frames in 11 s`);
      const s = slope(frames);
      console.log(`     slope ${s.toFixed(5)} over ${frames.length} frames`);
      assert.ok(Math.abs(s - 1) <= 0.005, `slope ${s}`);
    }],
    ["Pause freezes the song position and Pause again lets it go on", async () => {
      await page.keyboard.press("Pause");
      await page.waitForTimeout(300);
      const frozen = await framesFor(page, 1500);
      assert.ok(frozen.length > 10);
      assert.ok(frozen.every((f) => f.p === frozen[0].p), "frozen: " + frozen.map((f) => f.p).join(" "));
      await page.keyboard.press("Pause");
      await page.waitForTimeout(300);
      const going = await framesFor(page, 1000);
      assert.ok(going[going.length - 1].p > frozen[0].p + 0.05);
    }],
    ["Page Down lands on the next whole pattern, Home on the start", async () => {
      const before = (await framesFor(page, 200)).pop().p;
      await page.keyboard.press("PageDown");
      await page.waitForTimeout(200);
      const after = (await framesFor(page, 200)).pop().p;
      const next = Math.floor(before) + 1;
      assert.ok(after >= next && after < next + 0.15, `from ${before} to ${after}`);
      await page.keyboard.press("Home");
      await page.waitForTimeout(200);
      const home = (await framesFor(page, 200)).pop().p;
      assert.ok(home >= 0 && home < 0.15, `Home: ${home}`);
    }],
    ["Escape ends the show and returns to the setup page", async () => {
      await page.keyboard.press("Escape");
      await waitForState(page, "setup", 20000);
      assert.ok(await page.isVisible("#run"));
      assert.ok(!(await page.isVisible("#stage")));
      const lines = await page.evaluate(() => window.tvl02.lines);
      assert.ok(lines.some((l) => l.startsWith("songend ")), lines.join("\n"));
      assert.deepEqual(page.problems, []);
    }],
    ["in fullscreen with Anti-alias, leaving fullscreen ends the show as Escape does", async () => {
      await page.check("#fullscreen");
      await page.check("#antialias");
      await page.selectOption("#size", {index: 0});
      await page.click("#run");
      await page.waitForFunction(() => window.tvl02.times.music && window.tvl02.runs === 2 &&
                                 document.fullscreenElement, null, {timeout: 120000});
      const windows = await page.evaluate(() => window.tvl02.lines.filter((l) => l.startsWith("window ")));
      assert.match(windows[1], /^window 640 x 480, [248] samples/, windows.join("\n"));
      const ended = await page.evaluate(() => window.tvl02.lines.filter((l) => l.startsWith("songend ")).length);
      await page.evaluate(() => document.exitFullscreen());
      await waitForState(page, "setup", 20000);
      const endedNow = await page.evaluate(() => window.tvl02.lines.filter((l) => l.startsWith("songend ")).length);
      assert.equal(endedNow, ended + 1, "the show ended");
      assert.deepEqual(page.problems, []);
      const times = await page.evaluate(() => window.tvl02.times);
      console.log(`     page to setup page ${times.setup.toFixed(0)} ms, Run to the music ${(times.music - times.run).toFixed(0)} ms`);
    }],
    ["the show ends with its song and returns to the setup page", async () => {
      await page.uncheck("#fullscreen");
      await page.uncheck("#antialias");
      await page.click("#run");
      await page.waitForFunction(() => window.tvl02.times.music && window.tvl02.runs === 3, null, {timeout: 120000});
      // A seek is heard after the output's latency, and until then the position reads as the
      // seek's: a key pressed sooner would land on the same pattern again.
      for (let i = 0; i < 31; i++) {
        await page.keyboard.press("PageDown");
        await page.waitForTimeout(120);
      }
      const from = (await framesFor(page, 500)).pop().p;
      assert.ok(from >= 31 && from < 31.2, `after 31 patterns: ${from}`);
      await waitForState(page, "setup", 30000);
      const last = (await page.evaluate(() => window.tvl02.frames)).pop().p;
      assert.ok(last > 31.4, `the last frame drawn at ${last}`);
      assert.deepEqual(page.problems, []);
    }],
    ["Exit leaves the page closed, the sound with it", async () => {
      await page.click("#exit");
      await waitForState(page, "closed", 10000);
      assert.ok(await page.isVisible("#closed"));
      assert.ok(!(await page.isVisible("#setup")));
      assert.deepEqual(page.problems, []);
    }],
    ["on a touch screen of two pixels to the CSS pixel, a tap on Run shows the show at the display's pixels", async () => {
      const sharp = await browser.newPage({viewport: {width: 1280, height: 800}, deviceScaleFactor: 2, hasTouch: true});
      await sharp.goto(address(server));
      await waitForState(sharp, "setup");
      await sharp.tap("#fullscreen");
      assert.ok(!(await sharp.isChecked("#fullscreen")));
      await sharp.tap("#run");
      await sharp.waitForFunction(() => window.tvl02.state === "show" && document.getElementById("canvas"));
      const canvas = await sharp.evaluate(() => {
        const c = document.getElementById("canvas");
        return [c.width, c.height, c.clientWidth, c.clientHeight];
      });
      assert.deepEqual(canvas, [1280, 960, 640, 480]);
      await sharp.keyboard.press("Escape");
      await waitForState(sharp, "setup", 60000);
      await sharp.close();
    }],
  ];
});
