// What the browser tests share: a static server on 127.0.0.1 for the build's folder (a test may
// put other files in place of some), headless Chromium on SwiftShader, and the page's own record
// of what the program printed.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const { chromium } = require("playwright-core");

const types = {".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
               ".bmp": "image/bmp", ".dat": "application/octet-stream"};

// Serves folder; overrides maps a file name to another path (or to null: not found).
function serve(folder, overrides = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname).replace(/^\/+/, "") || "index.html";
    const inside = path.join(folder, path.normalize(name));
    const file = name in overrides ? overrides[name] : inside.startsWith(folder + path.sep) ? inside : null;
    if (!file || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream",
                             "Content-Length": fs.statSync(file).size, "Cache-Control": "no-store"});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function address(server, query = "") {
  return "http://127.0.0.1:" + server.address().port + "/index.html" + query;
}

async function launch() {
  return chromium.launch({
    executablePath: process.env.TVL02_CHROMIUM || "/usr/bin/chromium",
    args: ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=no-user-gesture-required"],
  });
}

// A page that records every exception that reached the browser unhandled, so a test can require
// none. The program's own fatal texts go to the console as errors, as to standard error; they are
// not among them. setUp(page) runs before the page loads (a test's stand-ins for the browser).
async function openPage(browser, url, setUp = null) {
  const page = await browser.newPage({viewport: {width: 1280, height: 800}});
  page.problems = [];
  page.on("pageerror", (error) => page.problems.push("uncaught: " + error.message));
  page.on("console", (message) => {
    if (message.text().startsWith("unhandled: ")) page.problems.push(message.text());
  });
  if (setUp) await setUp(page);
  await page.goto(url);
  return page;
}

function waitForState(page, states, timeout = 120000) {
  return page.waitForFunction((s) => s.includes(window.tvl02.state), [].concat(states), {timeout});
}

// The song positions the program printed, with the page's time of each, from index `from` on.
function positions(page, from = 0) {
  return page.evaluate((start) => window.tvl02.frames.slice(start), from);
}

// Runs the cases (name, async function) in order, each reported; the number that failed.
async function runCases(cases) {
  let failed = 0;
  for (const [name, body] of cases) {
    const started = Date.now();
    try {
      await body();
      console.log(`ok   ${name} (${Date.now() - started} ms)`);
    } catch (error) {
      failed++;
      console.log(`FAIL ${name}: ${error.stack || error}`);
    }
  }
  return failed;
}

// A test program's main: cases(browser) gives the cases; the browser closes and the process exits
// 1 when any failed.
async function runTest(cases) {
  const browser = await launch();
  let failed = 1;
  try {
    failed = await runCases(await cases(browser));
  } finally {
    await browser.close();
  }
  process.exit(failed ? 1 : 0);
}

module.exports = { serve, address, launch, openPage, waitForState, positions, runTest };
