// The setup page: the show's choices as a form, the data's download, and one run of the program
// per Run (a fresh instance each time, so every run starts from the show's first state).
// The address may ask for the caller clock instead of the show, for tests and measurements:
//   ?stills=P,P,...&size=WxH&aspect=16:9   the stills at those song positions, handed to tvl02.stills
//   ?bench=N&size=WxH                      N frames (0: the whole song) at a 30 fps step, timed
//   &report=1                              song positions and start-up steps on the console
"use strict";

const params = new URLSearchParams(location.search);
const aspectItems = {"4:3": 0, "16:10": 1, "16:9": 2};
const el = (id) => document.getElementById(id);

// What tests and measurements read: the page's state, the stills, the console lines.
const tvl02 = window.tvl02 = {state: "loading", stills: [], lines: [], frames: [], message: "", runs: 0, times: {}};

function pageTime(name) { tvl02.times[name] = performance.now(); }

function sizeParam() {
  const m = /^(\d+)x(\d+)$/.exec(params.get("size") || "");
  return m ? {width: +m[1], height: +m[2]} : {width: 640, height: 480};
}

function callerClockRequest() {
  const size = sizeParam();
  const request = {width: size.width, height: size.height, aspectItem: aspectItems[params.get("aspect") || "4:3"] || 0,
                   antialias: params.get("antialias") === "1" ? 1 : 0, report: params.get("report") === "1" ? 1 : 0,
                   positions: [], benchFrames: 0};
  if (params.has("stills")) {
    request.mode = 1;
    request.positions = params.get("stills").split(",").map(Number);
  } else if (params.has("bench")) {
    request.mode = 2;
    request.benchFrames = +params.get("bench") || 0;
  }
  return request.mode ? request : null;
}

// ---- The data and the compiled program, fetched once ----

let data = null;  // the archive's bytes; null while loading, false when it could not be fetched

function showProgress(text) {
  el("status").textContent = text;
  el("progress").textContent = text;
}

async function fetchData() {
  try {
    const response = await fetch("datafile.dat");
    if (!response.ok) throw new Error(response.status + " " + response.statusText);
    const total = +response.headers.get("Content-Length") || 0;
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      received += value.length;
      if (total) showProgress("Loading the show's data: " + Math.floor(100 * received / total) + " %");
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const part of parts) { bytes.set(part, at); at += part.length; }
    data = bytes;
    showProgress("");
  } catch (error) {
    console.warn("the data could not be fetched: " + error.message);
    data = false;  // the program then says what is missing, in its own words
  }
  pageTime("data");
}

const compiled = typeof WebAssembly === "object" ? WebAssembly.compileStreaming(fetch("tvl02.wasm"))
                                                  : Promise.reject(new Error("it has no WebAssembly"));
const dataReady = fetchData();

// ---- One run ----

let current = null;  // the instance running, or ready for the next Run
let audioContext = null;

function newCanvas() {
  const old = document.getElementById("canvas");
  if (old) {
    const gl = old.getContext("webgl2");
    const lose = gl && gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    old.remove();
  }
  const canvas = document.createElement("canvas");
  canvas.id = "canvas";
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  el("stage").prepend(canvas);
  return canvas;
}

function pageObject() {
  return {
    request: {mode: 0, report: params.get("report") === "1" ? 1 : 0},
    choice: null,
    audioContext: null,
    showMessage(text, isError) {
      if (!isError) {
        el("warning").textContent = text;
        el("warning").hidden = false;
        setTimeout(() => { el("warning").hidden = true; }, 6000);
        return;
      }
      tvl02.message = text;
      el("message-text").textContent = text;
      el("message").hidden = false;
      el("stage").hidden = true;
      tvl02.state = "error";
      leaveFullscreen();
    },
    programEnded(failed) {
      closeAudio();
      if (this.request.mode) this.ended(failed);
      else if (!failed) backToSetup();
      if (!this.request.mode) prepareInstance();  // the next Run starts from a fresh program
    },
    ended() {},
    stillDrawn(position, pixels, width, height) { tvl02.stills.push({position, width, height, pixels}); },
  };
}

function printLine(text) {
  if (text.startsWith("songpos ")) {
    const p = +text.slice(8);
    tvl02.frames.push({t: performance.now(), p});
    if (p > 0 && !tvl02.times.music) pageTime("music");  // the first frame of the music playing
    return;
  }
  tvl02.lines.push(text);
  console.log(text);
}

async function makeInstance() {
  const module = await compiled;
  const page = pageObject();
  return createTvl02({
    page,
    print: printLine,
    printErr: (text) => console.error(text),
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(module, imports).then((instance) => done(instance, module));
      return {};
    },
  });
}

function prepareInstance() {
  current = makeInstance();
  return current;
}

async function startProgram(instancePromise, request, choice) {
  const instance = await instancePromise;
  await dataReady;
  el("progress").textContent = "";
  if (data) instance.FS.writeFile("/datafile.dat", data);
  instance.page.request = request;
  instance.page.choice = choice;
  instance.page.audioContext = audioContext;
  tvl02.state = request.mode ? "running" : "show";
  tvl02.runs++;
  pageTime("main");
  instance.callMain([]);
}

// Each still from a program of its own, as the capture tool draws one: a still drawn after others
// would find the show's random draws and its effects' history moved on by them.
async function runOnCallerClock(request) {
  el("stage").hidden = false;
  const runs = request.mode === 1 ? request.positions.map((p) => ({...request, positions: [p]})) : [request];
  for (const one of runs) {
    newCanvas();
    const instance = await current;
    const failed = await new Promise((resolve) => {
      instance.page.ended = resolve;
      startProgram(current, one, null);
    });
    if (failed) {
      tvl02.state = "error";
      return;
    }
    if (one !== runs[runs.length - 1]) prepareInstance();
  }
  tvl02.state = "done";
}

// ---- The setup page ----

function selectedAspect() { return +document.querySelector('input[name="aspect"]:checked').value; }

// The sizes that fit where the picture will be: the screen in fullscreen, else the window.
async function fillSizes() {
  const instance = await current;
  const fullscreen = el("fullscreen").checked;
  const areaWidth = fullscreen ? screen.width : window.innerWidth;
  const areaHeight = fullscreen ? screen.height : window.innerHeight;
  const text = instance.ccall("webSizeList", "string", ["number", "number", "number"], [selectedAspect(), areaWidth, areaHeight]);
  const lines = text.split("\n");
  const selected = lines.pop().split(" ")[1];
  const select = el("size");
  const keep = select.value;
  select.replaceChildren(...lines.map((line) => {
    const [number, label] = line.split("\t");
    return new Option(label, number);
  }));
  if (![...select.options].some((o) => o.value === keep) || !keep) select.value = selected;
  else select.value = keep;
  el("run").disabled = select.options.length === 0;
  showProgress(select.options.length ? "" : "No picture size of this aspect fits this window.");
}

function leaveFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
}

function closeAudio() {
  if (audioContext) audioContext.close().catch(() => {});
  audioContext = null;
}

function backToSetup() {
  leaveFullscreen();
  el("stage").hidden = true;
  el("message").hidden = true;
  el("setup").hidden = false;
  tvl02.state = "setup";
  fillSizes();
  el("run").focus();
}

function run(event) {
  event.preventDefault();
  delete tvl02.times.music;
  pageTime("run");
  // Run is the gesture that lets the page make sound and go fullscreen.
  try {
    audioContext = new AudioContext({sampleRate: 44100, latencyHint: "interactive"});
    audioContext.resume();
  } catch (error) {
    audioContext = null;  // the program says that there is no audio
  }
  const choice = {size: el("size").value === "" ? -1 : +el("size").value, aspect: selectedAspect(),
                  fullscreen: el("fullscreen").checked ? 1 : 0, loop: el("loop").checked ? 1 : 0,
                  antialias: el("antialias").checked ? 1 : 0};
  el("setup").hidden = true;
  el("stage").hidden = false;
  newCanvas();
  if (choice.fullscreen) el("stage").requestFullscreen().catch(() => { choice.fullscreen = 0; });
  if (data === null) showProgress("Loading the show's data");
  startProgram(current, {mode: 0, report: params.get("report") === "1" ? 1 : 0}, choice);
}

function exitPage() {
  closeAudio();
  el("setup").hidden = true;
  el("closed").hidden = false;
  tvl02.state = "closed";
  window.close();  // only a window a script opened closes; the others say so
}

async function setUp() {
  prepareInstance();
  const request = callerClockRequest();
  if (request) return runOnCallerClock(request);
  el("choices").addEventListener("submit", run);
  el("exit").addEventListener("click", exitPage);
  el("back").addEventListener("click", backToSetup);
  for (const input of document.querySelectorAll('input[name="aspect"], #fullscreen')) input.addEventListener("change", fillSizes);
  window.addEventListener("resize", () => { if (tvl02.state === "setup") fillSizes(); });
  el("setup").hidden = false;
  await fillSizes();
  tvl02.state = "setup";
  pageTime("setup");
  el("run").focus();
}

window.addEventListener("pagehide", closeAudio);
window.addEventListener("unhandledrejection", (e) => console.error("unhandled: " + e.reason));
setUp().catch((error) => {
  el("message-text").textContent = "The show cannot run in this browser: " + error.message;
  el("message").hidden = false;
  tvl02.state = "error";
});
