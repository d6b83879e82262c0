// The web build in Debian's chromium, headless, as a child would play it on a tablet: the
// intro, the menu, the phone, back, the chat, back, by touches at canvas positions, on the
// simulated clock and seed of the headless runs (?seed=7&clock=fixed). Then a reload that
// keeps the saved data, and a reload with the network off that still plays from the
// service worker's cache. Prints the budgets (what a first visit transfers, the first
// frame, the frame rate in the chat); it asserts none of them.
//
//   node tests/web/journey.js SITE_FOLDER NATIVE_SHOTS_FOLDER OUT_FOLDER
"use strict";

const childProcess = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");
const {comparePng, decodePng} = require("./png_compare");

const [site, nativeShots, out] = process.argv.slice(2);
const CHROMIUM = process.env.KESTRO_CHROMIUM || "/usr/bin/chromium";
const WIDTH = 1280;
const HEIGHT = 720;
// The menu's icons are found on the screen by a colour of their own (the menu scrolls, and
// keeps where it stood when a game ends): the phone's pink, the chat's heart. The
// minigames' back button stands at the top left.
const PHONE_PINK = [255, 92, 168];
const CHAT_HEART = [255, 61, 110];
const BACK_BUTTON = {x: 87, y: 87};
// The native headless runs draw with the software rasterizer, the browser with WebGL: the
// same frame differs only in anti-aliased edges. Per channel, at most this mean difference
// (0..255) and this share of pixels differing by more than 48.
const MEAN_TOLERANCE = 4;
const OFF_PIXELS_TOLERANCE = 0.02;

// Budgets go to the output and to budgets.txt beside the screenshots (ctest shows a passing
// test's output only with -V).
function budget(line) {
  console.log("BUDGET " + line);
  fs.appendFileSync(path.join(out, "budgets.txt"), line + "\n");
}

let passed = 0;
let failed = 0;
function check(name, ok, detail) {
  if (ok) {
    passed++;
    console.log("PASS " + name + (detail ? " (" + detail + ")" : ""));
  } else {
    failed++;
    console.log("FAIL " + name + (detail ? ": " + detail : ""));
  }
}

function serveSite(folder) {
  const portFile = path.join(out, "port");
  fs.rmSync(portFile, {force: true});
  const server = childProcess.spawn("python3", [
    path.join(__dirname, "../../tools/web/serve.py"), folder || site, "--host", "127.0.0.1", "--port", "0",
    "--port-file", portFile,
  ], {stdio: ["ignore", "ignore", "inherit"]});
  const deadline = Date.now() + 10000;
  return new Promise((resolve, reject) => {
    const poll = () => {
      if (fs.existsSync(portFile) && fs.readFileSync(portFile, "utf8")) {
        resolve({server, base: "http://127.0.0.1:" + fs.readFileSync(portFile, "utf8") + "/"});
      } else if (Date.now() > deadline) {
        reject(new Error("the site's server did not start"));
      } else {
        setTimeout(poll, 50);
      }
    };
    poll();
  });
}

// A remote configuration server of another origin, as the real one is: it answers the
// menu's order (the game's own default, so that the menu looks as in the native run) as a
// JSON object of strings.
const MENU_ORDER = "MgPrincessCall,MgBalloonRide,MgSpaceRocket,MgValmora,MgBalloonPop," +
    "MgFishTank,MgPaintSplash,MgTrainRide,MgMusicBox,MgFarmFriends,MgStarCatch,MgBubbleBath," +
    "MgRobotBuild,MgCakeShop,MgRainbowRun,MgJungleDrums,MgSnowDay,MgBugHunt,MgPirateMap," +
    "MgMagicGarden";
function serveRemoteConfig() {
  let asked = 0;
  const held = [];
  const server = http.createServer((request, response) => {
    asked++;
    if (request.url === "/slow") {
      held.push(response);  // answers only when the test ends
      return;
    }
    response.writeHead(200, {"Content-Type": "application/json",
                             "Access-Control-Allow-Origin": "*"});
    if (request.url === "/big") {
      // Two megabytes: past the one the remote configuration keeps.
      response.end(JSON.stringify({menu_order_kestro: MENU_ORDER, filler: "x".repeat(2 << 20)}));
      return;
    }
    response.end(JSON.stringify({menu_order_kestro: MENU_ORDER}));
  });
  server.on("close", () => held.forEach((r) => r.destroy()));
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => {
    const origin = "http://127.0.0.1:" + server.address().port;
    resolve({server, asked: () => asked, url: origin + "/config", slow: origin + "/slow",
             big: origin + "/big", close: () => {
               held.forEach((r) => r.destroy());
               server.close();
             }});
  }));
}

async function launch() {
  const args = [
    "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic", "--user-data-dir=" + fs.mkdtempSync(
        path.join(os.tmpdir(), "kestro-chromium-")),
    "--window-size=" + WIDTH + "," + HEIGHT,
    // As on a phone: no sound before the first touch.
    "--autoplay-policy=user-gesture-required",
  ];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({executablePath: CHROMIUM, headless: true, args, timeout: 60000});
}

function gameLines(page) {
  return page.evaluate(() => (window.Module && Module.kestroLog) || []);
}

async function waitForFrame(page, frame, timeoutMs) {
  await page.waitForFunction((f) => window.Module && Module.kestroFrames >= f,
                             {timeout: timeoutMs || 60000, polling: 20}, frame);
}

async function waitForScene(page, scene, count, timeoutMs) {
  const line = "Scene \"" + scene + "\" loaded";
  await page.waitForFunction(
      (l, n) => window.Module && Module.kestroLog &&
          Module.kestroLog.filter((e) => e.line.includes(l)).length >= n,
      {timeout: timeoutMs || 60000, polling: 20}, line, count);
  const lines = await gameLines(page);
  return lines.filter((e) => e.line.includes(line));
}

async function readShot(page, name) {
  const file = "/shots/" + name + ".png";
  await page.waitForFunction((f) => {
    try {
      return Module.FS.stat(f).size > 0;
    } catch (e) {
      return false;
    }
  }, {timeout: 30000, polling: 50}, file);
  const base64 = await page.evaluate((f) => {
    const bytes = Module.FS.readFile(f);
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }, file);
  const png = Buffer.from(base64, "base64");
  fs.writeFileSync(path.join(out, "web-" + name + ".png"), png);
  return png;
}

function audioState(page) {
  return page.evaluate(() => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    return context ? context.state : "none";
  });
}

// The canvas at the device's pixel ratio, refitted when the window changes size.
async function checkPixelRatioAndResize(browser, base) {
  const page = await browser.newPage();
  await page.setViewport({width: 800, height: 450, deviceScaleFactor: 2, hasTouch: true});
  await page.goto(base + "?seed=7&clock=fixed&nosw", {waitUntil: "load"});
  await waitForScene(page, "Intro", 1);
  await waitForFrame(page, 30);
  const size = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  const first = await size();
  check("the canvas has the device's pixels", first[0] === 1600 && first[1] === 900,
        first.join("x"));
  await page.setViewport({width: 1024, height: 768, deviceScaleFactor: 2, hasTouch: true});
  await page.waitForFunction(() => Module.canvas.width === 2048, {timeout: 10000})
      .catch(() => {});
  const second = await size();
  check("a resize fits the canvas again", second[0] === 2048 && second[1] === 1536,
        second.join("x"));
  await page.close();
}

// A first run (fresh storage) takes the first language of the browser's list that the game
// speaks: Dutch it does not, Spanish it does (the setting "LENGUAGE" 1).
async function checkFirstRunLanguage(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: WIDTH, height: HEIGHT});
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, "languages", {get: () => ["nl-NL", "es-ES", "en-US"]});
  });
  await page.goto(base + "?seed=7&clock=fixed&nosw", {waitUntil: "load"});
  await waitForScene(page, "MainMenu", 1);
  const settings = await page.evaluate(() => JSON.parse(
      Module.FS.readFile("/data/settings.json", {encoding: "utf8"})));
  const language = settings.values && settings.values.LENGUAGE && settings.values.LENGUAGE.int;
  check("a first run speaks the browser's first known language", language === 1,
        "LENGUAGE " + language);
  await context.close();
}

// The middle of the pixels of that colour in the menu's row of icons.
// The icon where it rests: the menu's row may still be scrolling in its entrance, so the
// icon is looked for until two looks a few frames apart find it in the same place.
async function findRestingIcon(page, rgb) {
  let last = await findIcon(page, rgb);
  for (let i = 0; i < 100; i++) {
    const frame = await page.evaluate(() => Module.kestroFrames);
    await waitForFrame(page, frame + 6);
    const now = await findIcon(page, rgb);
    if (Math.abs(now.x - last.x) <= 2 && Math.abs(now.y - last.y) <= 2) return now;
    last = now;
  }
  throw new Error("the menu's icon of colour " + rgb.join(",") + " never came to rest");
}

async function findIcon(page, rgb) {
  const shot = decodePng(await page.screenshot({type: "png"}));
  let sumX = 0;
  let sumY = 0;
  let count = 0;
  for (let y = Math.round(shot.height * 0.28); y < Math.round(shot.height * 0.65); y++) {
    for (let x = 0; x < shot.width; x++) {
      const i = (y * shot.width + x) * 4;
      if (Math.abs(shot.pixels[i] - rgb[0]) <= 10 && Math.abs(shot.pixels[i + 1] - rgb[1]) <= 10 &&
          Math.abs(shot.pixels[i + 2] - rgb[2]) <= 10) {
        sumX += x;
        sumY += y;
        count++;
      }
    }
  }
  if (count < 500) throw new Error("no menu icon of colour " + rgb.join(",") + " on the screen");
  return {x: Math.round(sumX / count), y: Math.round(sumY / count)};
}

// The browser's fetch keeps the desktop's time-out and body cap: a remote configuration
// server that does not answer in time, or answers too much, fails the fetch with a log line
// and the menu still comes.
async function checkTimeOutAndBodyCap(browser, base, remote) {
  for (const [name, url, expected] of [
           ["a fetch past its time-out fails", remote.slow, "timed out after 500 ms"],
           ["a body past its cap is cut and refused", remote.big, "refused"]]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: WIDTH, height: HEIGHT});
    await page.goto(base + "?seed=7&clock=fixed&nosw&set=" + encodeURIComponent("remoteConfigUrl=" + url) +
                        "&set=remoteConfigTimeoutSeconds=0.5", {waitUntil: "load"});
    await waitForScene(page, "MainMenu", 1);
    // The failure's line comes first; the analytics' own line follows in a later frame.
    await page.waitForFunction((e) => Module.kestroLog.some((l) => l.line.includes(e)) &&
                                          Module.kestroLog.some((l) => l.line.includes("Failed remote config")),
                               {timeout: 20000, polling: 50}, expected).catch(() => {});
    const lines = (await gameLines(page)).map((l) => l.line);
    const line = lines.find((l) => l.includes("Remote configuration"));
    check(name, lines.some((l) => l.includes(expected)) &&
              lines.some((l) => l.includes("Failed remote config")),
          line ? line.slice(0, 240) : "no line");
    await context.close();
  }
}

function versionOf(folder) {
  return /const VERSION = "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(folder, "sw.js"), "utf8"))[1];
}

function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

// A new build takes the place of the old one whole: once it is seen, its cache is the only
// one, and it holds the new files.
async function checkNewBuildReplacesTheCache(browser) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "kestro-site-"));
  fs.cpSync(site, copy, {recursive: true});
  const {server, base} = await serveSite(copy);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(base + "?seed=7&clock=fixed", {waitUntil: "load"});
    const first = "kestro-" + versionOf(copy);
    await page.waitForFunction((n) => caches.keys().then((k) => k.includes(n)), {timeout: 60000},
                               first);
    // The next build: a changed page script, stamped as the build stamps it.
    fs.appendFileSync(path.join(copy, "page.js"), "\n// the next build\n");
    childProcess.execFileSync("python3", [path.join(__dirname, "../../tools/web/stamp_site.py"),
                                          copy, path.join(__dirname, "../../web/sw.js")]);
    const second = "kestro-" + versionOf(copy);
    await page.reload({waitUntil: "load"});
    await page.waitForFunction((n) => caches.keys().then((k) => k.length === 1 && k[0] === n),
                               {timeout: 60000}, second).catch(() => {});
    const names = await cacheNames(page);
    const cachedPage = await page.evaluate((n) => caches.open(n)
        .then((c) => c.match("/page.js")).then((r) => r ? r.text() : ""), second);
    check("a new build replaces the cache whole", first !== second && names.length === 1 &&
              names[0] === second && cachedPage.includes("the next build"),
          first + " then " + names.join(", "));
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(copy, {recursive: true, force: true});
  }
}

// The loudest sample the game's sound sent out over half a second: an analyser tapped on
// SDL's Web Audio node (0 is silence; -1, no sound device).
function soundPeak(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const sdl = Module.SDL2;
    const node = sdl && sdl.audio && sdl.audio.scriptProcessorNode;
    if (!node || !sdl.audioContext) return resolve(-1);
    if (!Module.kestroTestAnalyser) {
      Module.kestroTestAnalyser = sdl.audioContext.createAnalyser();
      node.connect(Module.kestroTestAnalyser);
    }
    const analyser = Module.kestroTestAnalyser;
    const samples = new Float32Array(analyser.fftSize);
    let peak = 0;
    let reads = 0;
    const timer = setInterval(() => {
      analyser.getFloatTimeDomainData(samples);
      for (const v of samples) peak = Math.max(peak, Math.abs(v));
      if (++reads < 10) return;
      clearInterval(timer);
      resolve(peak);
    }, 50);
  }));
}

// The page hidden or shown as a phone does when another app comes in front: its
// visibility reads so and "visibilitychange" comes (SDL and the game both listen).
function setPageHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, "visibilityState",
                          {configurable: true, get: () => (h ? "hidden" : "visible")});
    Object.defineProperty(document, "hidden", {configurable: true, get: () => h});
    document.dispatchEvent(new Event("visibilitychange", {bubbles: true}));
  }, hidden);
}

function linesWith(lines, text) {
  return lines.filter((e) => e.line.includes(text));
}

function readDataFile(page, name) {
  return page.evaluate((n) => {
    try {
      return Module.FS.readFile("/data/" + n, {encoding: "utf8"});
    } catch (e) {
      return "";
    }
  }, name);
}

function sessionEvents(text) {
  return text.split("\n").filter((l) => l.includes("\"event\":\"session\"")).length;
}

// A hidden page (another app in front, the home key): the game goes to the background
// once, its sound stops and its clock stands still, and the "session" event is written to
// the analytics record; shown again, it comes back once and plays on.
async function checkHiddenPage(page) {
  const before = await gameLines(page);
  const sessionsBefore = sessionEvents(await readDataFile(page, "analytics.jsonl"));
  const peakBefore = await soundPeak(page);
  await setPageHidden(page, true);
  const hiddenFrame = await page.evaluate(() => Module.kestroFrames);
  // The page here still plays frames (a hidden phone's would not): the game must still
  // stand still through them.
  await waitForFrame(page, hiddenFrame + 30);
  const peakHidden = await soundPeak(page);
  await page.waitForFunction((n) => {
    try {
      const text = Module.FS.readFile("/data/analytics.jsonl", {encoding: "utf8"});
      return text.split("\n").filter((l) => l.includes("\"event\":\"session\"")).length > n;
    } catch (e) {
      return false;
    }
  }, {timeout: 10000, polling: 50}, sessionsBefore).catch(() => {});
  const sessionsHidden = sessionEvents(await readDataFile(page, "analytics.jsonl"));
  await setPageHidden(page, false);
  const shownFrame = await page.evaluate(() => Module.kestroFrames);
  await waitForFrame(page, shownFrame + 30);
  const after = (await gameLines(page)).slice(before.length);
  const away = linesWith(after, "app: in the background");
  const back = linesWith(after, "app: back in the foreground");
  check("a hidden page sends the game to the background once and back once",
        away.length === 1 && away[0].line.includes("the page is hidden") && back.length === 1,
        away.concat(back).map((e) => e.line).join(" | ") || "no line");
  check("a hidden page pauses the music", peakBefore > 0.001 && peakHidden === 0,
        "peak " + peakBefore.toFixed(3) + " before, " + peakHidden.toFixed(3) + " hidden");
  check("a hidden page writes a session event", sessionsHidden === sessionsBefore + 1 &&
            linesWith(after, "Pushing event: session").length === 1,
        sessionsBefore + " then " + sessionsHidden + " in analytics.jsonl");
  // At least the 30 frames waited for count as time away, not as time played.
  const gone = back.length ? /after ([0-9.]+) s/.exec(back[0].line) : null;
  check("the hidden page's time is counted as time away",
        gone !== null && Number(gone[1]) >= 0.5, back.length ? back[0].line : "no line");
  const peakShown = await soundPeak(page);
  check("the music plays again when the page is shown", peakShown > 0.001,
        "peak " + peakShown.toFixed(3));
}

function settingsOf(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(Module.FS.readFile("/data/settings.json", {encoding: "utf8"})).values || {};
    } catch (e) {
      return {};
    }
  });
}

// The grown-ups' corner, as a parent opens it: the button at the top right, the gate's
// three numbers given in words (with seed 5 "five, two, six") on its keypad, then the music
// switched off. After a reload the setting still holds: it was written through to
// IndexedDB. Positions are the 1280x720 layout's (the corner does not scroll).
const GROWN_UPS_BUTTON = {x: 1180, y: 53};
const GATE_KEYS = {2: {x: 640, y: 360}, 5: {x: 640, y: 453}, 6: {x: 753, y: 453}};
const MUSIC_SWITCH = {x: 640, y: 343};
async function checkGrownUpsSettingKept(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: WIDTH, height: HEIGHT, hasTouch: true});
  const address = base + "?seed=5&clock=fixed&nosw";
  await page.goto(address, {waitUntil: "load"});
  await waitForScene(page, "MainMenu", 1);
  await waitForFrame(page, 8 * 60);
  const musicBefore = (await settingsOf(page)).music_model_config;
  await tap(page, GROWN_UPS_BUTTON);
  let frame = await page.evaluate(() => Module.kestroFrames);
  await waitForFrame(page, frame + 80);
  for (const key of [5, 2, 6]) {
    await tap(page, GATE_KEYS[key]);
    frame = await page.evaluate(() => Module.kestroFrames);
    await waitForFrame(page, frame + 12);
  }
  await waitForFrame(page, frame + 60);
  await page.screenshot({path: path.join(out, "web-grown-ups.png")});
  await tap(page, MUSIC_SWITCH);
  await page.waitForFunction(() => {
    try {
      const values = JSON.parse(Module.FS.readFile("/data/settings.json", {encoding: "utf8"})).values;
      return values.music_model_config && values.music_model_config.int === 0;
    } catch (e) {
      return false;
    }
  }, {timeout: 10000, polling: 50}).catch(() => {});
  await page.waitForFunction(() => Module.kestroSaves > 0 && !Module.kestroPersist.running,
                             {timeout: 10000, polling: 50}).catch(() => {});
  const switched = (await settingsOf(page)).music_model_config;
  await page.goto(address, {waitUntil: "load"});
  await waitForScene(page, "MainMenu", 1);
  const reloaded = (await settingsOf(page)).music_model_config;
  const value = (v) => (v ? v.int : "unset");
  check("the music switched off in the grown-ups' corner is still off after a reload",
        musicBefore === undefined && switched && switched.int === 0 && reloaded &&
            reloaded.int === 0,
        "music_model_config " + value(musicBefore) + ", switched " + value(switched) +
            ", after the reload " + value(reloaded));
  await context.close();
}

// The share of the screen in the portrait picture's background colour.
async function portraitPictureShare(page) {
  const shot = decodePng(await page.screenshot({type: "png"}));
  let count = 0;
  for (let i = 0; i < shot.pixels.length; i += 4) {
    if (Math.abs(shot.pixels[i] - PORTRAIT_BLUE[0]) <= 6 &&
        Math.abs(shot.pixels[i + 1] - PORTRAIT_BLUE[1]) <= 6 &&
        Math.abs(shot.pixels[i + 2] - PORTRAIT_BLUE[2]) <= 6) {
      count++;
    }
  }
  return count / (shot.width * shot.height);
}

// A phone held upright: the game pauses and the turn-the-device picture covers the screen;
// turned back to landscape it goes on, once each way.
const PORTRAIT_BLUE = [92, 158, 237];
async function checkPortraitPauses(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: WIDTH, height: HEIGHT, hasTouch: true});
  await page.goto(base + "?seed=7&clock=fixed&nosw", {waitUntil: "load"});
  await waitForScene(page, "MainMenu", 1);
  await waitForFrame(page, 11 * 60);
  const from = (await gameLines(page)).length;
  const landscapeShare = await portraitPictureShare(page);
  await page.setViewport({width: 540, height: 960, hasTouch: true});
  await page.waitForFunction((n) => Module.kestroLog.slice(n).some((l) => l.line.includes("app: paused on screen")),
                             {timeout: 10000, polling: 50}, from).catch(() => {});
  let frame = await page.evaluate(() => Module.kestroFrames);
  await waitForFrame(page, frame + 30);
  const portraitShare = await portraitPictureShare(page);
  await page.screenshot({path: path.join(out, "web-portrait.png")});
  await page.setViewport({width: WIDTH, height: HEIGHT, hasTouch: true});
  await page.waitForFunction((n) => Module.kestroLog.slice(n).some((l) => l.line.includes("app: back in the foreground")),
                             {timeout: 10000, polling: 50}, from).catch(() => {});
  frame = await page.evaluate(() => Module.kestroFrames);
  await waitForFrame(page, frame + 30);
  const turnedBackShare = await portraitPictureShare(page);
  const lines = (await gameLines(page)).slice(from);
  const paused = linesWith(lines, "app: paused on screen");
  const back = linesWith(lines, "app: back in the foreground");
  check("a portrait screen pauses the game under the turn-the-device picture",
        paused.length === 1 && paused[0].line.includes("taller than wide") && portraitShare > 0.5 &&
            landscapeShare < 0.1,
        (portraitShare * 100).toFixed(0) + "% of the screen the picture's blue (landscape " +
            (landscapeShare * 100).toFixed(0) + "%)");
  check("turned back to landscape the game goes on", back.length === 1 && turnedBackShare < 0.1,
        (turnedBackShare * 100).toFixed(0) + "% blue; " + (back.length ? back[0].line : "no line"));
  await context.close();
}

async function tap(page, point) {
  await page.touchscreen.tap(point.x, point.y);
}

function firstVisitWeight() {
  let plain = 0;
  let compressed = 0;
  const parts = [];
  for (const name of fs.readdirSync(site).sort()) {
    const data = fs.readFileSync(path.join(site, name));
    const gz = zlib.gzipSync(data, {level: 9}).length;
    plain += data.length;
    compressed += gz;
    parts.push(name + " " + (gz / 1e6).toFixed(2) + " MB");
  }
  return {plain, compressed, parts};
}

async function main() {
  fs.mkdirSync(out, {recursive: true});
  fs.rmSync(path.join(out, "budgets.txt"), {force: true});
  if (!fs.existsSync(CHROMIUM)) {
    throw new Error(CHROMIUM + " is missing: install Debian's chromium (scripts/install-web-deps.sh)");
  }
  const {server, base} = await serveSite();
  const remote = await serveRemoteConfig();
  let browser;
  try {
    browser = await launch();
    const page = await browser.newPage();
    await page.setViewport({width: WIDTH, height: HEIGHT, hasTouch: true, isMobile: false});
    const complaints = [];
    page.on("console", (m) => {
      const text = m.text();
      if (m.type() !== "error" && m.type() !== "warning") return;
      // Chromium's own notice about SDL's audio node, not the game's.
      if (text.includes("ScriptProcessorNode is deprecated")) return;
      complaints.push(m.type() + ": " + text);
    });
    page.on("pageerror", (e) => complaints.push("page error: " + (e.message || e)));
    page.on("requestfailed", (r) => complaints.push("request failed: " + r.url()));

    const address = base + "?seed=7&clock=fixed&shot=1.0:intro&shot=10.5:menu&set=" +
        encodeURIComponent("remoteConfigUrl=" + remote.url);
    const started = Date.now();
    await page.goto(address, {waitUntil: "load"});
    await waitForFrame(page, 1);
    const firstFrameMs = await page.evaluate(() => Module.kestroFirstFrameMs);

    // The intro, then the menu.
    check("the intro starts", (await waitForScene(page, "Intro", 1)).length === 1);
    for (const name of ["intro", "menu"]) {
      const web = await readShot(page, name);
      const native = fs.readFileSync(path.join(nativeShots, name + ".png"));
      const diff = comparePng(web, native);
      check("the " + name + " looks as in the native build", diff.mean <= MEAN_TOLERANCE &&
                diff.offShare <= OFF_PIXELS_TOLERANCE,
            "mean " + diff.mean.toFixed(2) + ", " + (diff.offShare * 100).toFixed(2) +
                "% of pixels off");
    }
    await waitForScene(page, "MainMenu", 1);
    await waitForFrame(page, 11 * 60);

    // The phone, by one touch: one scene load (the touch is not taken twice). The same
    // touch, the first, lets the sound start.
    const audioBefore = await audioState(page);
    await tap(page, await findRestingIcon(page, PHONE_PINK));
    await waitForScene(page, "MgPrincessCall", 1);
    const phoneFrame = await page.evaluate(() => Module.kestroFrames);
    await waitForFrame(page, phoneFrame + 4 * 60);
    const firstTap = await page.evaluate(() => Module.kestroFirstTap || null);
    check("the first tap asks for full screen and a landscape lock",
          firstTap !== null && firstTap.fullScreen !== "asked" && firstTap.landscape !== "asked",
          firstTap ? "full screen " + firstTap.fullScreen + ", landscape " + firstTap.landscape
                   : "not asked");
    check("one touch opens the phone once",
          (await waitForScene(page, "MgPrincessCall", 1)).length === 1);
    const audioAfter = await audioState(page);
    // Headless chromium lets a page start sound before any touch, so this sees the sound
    // running after the first touch, not the lock before it.
    check("the sound runs after the first touch", audioAfter === "running",
          "before " + audioBefore + ", after " + audioAfter);
    await page.screenshot({path: path.join(out, "web-phone.png")});
    await tap(page, BACK_BUTTON);
    check("the back button returns to the menu",
          (await waitForScene(page, "MainMenu", 2, 30000)).length === 2);

    // The chat, and back.
    const menuFrame = await page.evaluate(() => Module.kestroFrames);
    await waitForFrame(page, menuFrame + 3 * 60);
    await page.screenshot({path: path.join(out, "web-menu-again.png")});
    await tap(page, await findRestingIcon(page, CHAT_HEART));
    await waitForScene(page, "MgValmora", 1);
    const chatFrame = await page.evaluate(() => Module.kestroFrames);
    await waitForFrame(page, chatFrame + 4 * 60);
    // The frame rate in the busy chat, on the wall clock, and the main thread's time in
    // each frame.
    const rate = await page.evaluate(() => new Promise((resolve) => {
      const from = Module.kestroFrames;
      const t0 = performance.now();
      setTimeout(() => {
        const times = Module.kestroFrameMs.slice(-60);
        resolve({fps: (Module.kestroFrames - from) * 1000 / (performance.now() - t0),
                 cpuMs: times.reduce((a, b) => a + b, 0) / times.length});
      }, 2000);
    }));
    await page.screenshot({path: path.join(out, "web-chat.png")});
    await tap(page, BACK_BUTTON);
    check("the back button leaves the chat for the menu",
          (await waitForScene(page, "MainMenu", 3, 30000)).length === 3);
    await checkHiddenPage(page);
    const lines = await gameLines(page);
    check("the remote configuration came through fetch",
          remote.asked() > 0 && !lines.some((e) => e.line.includes("Failed remote config")),
          remote.asked() + " requests");

    // What the game saved is still there after a reload.
    const saved = await page.evaluate(() => {
      const files = {};
      for (const name of Module.FS.readdir("/data")) {
        if (name === "." || name === "..") continue;
        const stat = Module.FS.stat("/data/" + name);
        if (Module.FS.isFile(stat.mode)) files[name] = Module.FS.readFile("/data/" + name, {encoding: "utf8"});
      }
      return {files, saves: Module.kestroSaves || 0};
    });
    await page.waitForFunction(() => !Module.kestroPersist || !Module.kestroPersist.running,
                               {timeout: 10000});
    await page.goto(address.replace(/&shot=[^&]*/g, ""), {waitUntil: "load"});
    await waitForScene(page, "Intro", 1);
    const reloaded = await page.evaluate((names) => names.map((n) => {
      try {
        return Module.FS.readFile("/data/" + n, {encoding: "utf8"});
      } catch (e) {
        return null;
      }
    }), Object.keys(saved.files));
    const kept = Object.keys(saved.files).length > 0 &&
        Object.keys(saved.files).every((n, i) => reloaded[i] === saved.files[n]);
    check("the saved data is there after a reload", kept,
          Object.keys(saved.files).join(", ") || "nothing was saved");

    // Offline: the service worker serves every file.
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller,
                               {timeout: 30000});
    await page.setOfflineMode(true);
    complaints.length = 0;
    await page.goto(base + "?seed=7&clock=fixed", {waitUntil: "load"});
    await waitForScene(page, "MainMenu", 1, 60000);
    check("with the network off the game still starts and plays", true);
    await page.setOfflineMode(false);

    check("no console error or warning", complaints.length === 0, complaints.join(" | "));
    await checkPixelRatioAndResize(browser, base);
    await checkFirstRunLanguage(browser, base);
    await checkGrownUpsSettingKept(browser, base);
    await checkPortraitPauses(browser, base);
    await checkTimeOutAndBodyCap(browser, base, remote);
    await checkNewBuildReplacesTheCache(browser);

    const weight = firstVisitWeight();
    budget("first visit: " + (weight.compressed / 1e6).toFixed(2) + " MB compressed (" +
                (weight.plain / 1e6).toFixed(2) + " MB plain; budget 6 MB): " +
                weight.parts.join(", "));
    budget("first frame: " + Math.round(firstFrameMs) +
                " ms after navigation (budget 2000 ms; page load to test start " +
                (Date.now() - started) + " ms for the whole journey)");
    budget("chat: " + rate.fps.toFixed(1) + " frames a second (budget 60), " +
                rate.cpuMs.toFixed(2) + " ms of main-thread time a frame");
  } finally {
    if (browser) await browser.close();
    server.kill();
    remote.close();
  }
}

main()
    .catch((e) => {
      failed++;
      console.log("FAIL the web journey could not run: " + (e && e.stack ? e.stack : e));
    })
    .finally(() => {
      console.log(passed + " passed, " + failed + " failed");
      process.exit(failed === 0 && passed > 0 ? 0 : 1);
    });
