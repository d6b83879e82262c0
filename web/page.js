// Starts the game in the page: its command line from the address, its data folder in
// IndexedDB, its language from the browser, sound once the first touch allows it, and the
// service worker that keeps the game playable offline.
"use strict";

(function() {
  const params = new URLSearchParams(location.search);
  const args = [];
  // ?seed=7&clock=fixed puts the game on the simulated clock of the headless runs.
  if (params.has("seed")) args.push("--seed", params.get("seed"));
  if (params.get("clock") === "fixed") args.push("--fixed-step");
  if (params.has("scene")) args.push("--scene", params.get("scene"));
  // ?shot=10.5:menu writes the frame of that moment to /shots/menu.png (tests read it).
  for (const shot of params.getAll("shot")) {
    const colon = shot.indexOf(":");
    const name = shot.slice(colon + 1).replace(/[^A-Za-z0-9_-]/g, "");
    args.push("--screenshot-at", shot.slice(0, colon) + ":/shots/" + name + ".png");
  }
  // ?set=KEY=VALUE overrides an app setting, as --set does.
  for (const setting of params.getAll("set")) args.push("--set", setting);
  args.push("--data-dir", "/data");
  // The window opens at the viewport's size; SDL refits it on every resize or rotation.
  args.push("--screen", Math.max(1, innerWidth) + "x" + Math.max(1, innerHeight));

  // The browser's own list of languages, first choice first; the game's table of names
  // decides which of them it speaks, the first one it knows wins.
  const known = ["en", "es", "pt", "fr", "de", "it"];
  const languages = navigator.languages && navigator.languages.length
      ? navigator.languages : [navigator.language || "en"];
  const language = languages.find((l) => known.includes(l.slice(0, 2).toLowerCase())) ||
      languages[0];

  // The game's log lines go to the console at their own level, and are kept with the frame
  // they came in (tests read them).
  const lines = [];
  function log(line) {
    lines.push({frame: (window.Module && Module.kestroFrames) || 0, line: line});
    if (line.startsWith("[error]")) console.error(line);
    else if (line.startsWith("[warning]")) console.warn(line);
    else console.log(line);
  }

  const canvas = document.getElementById("canvas");
  canvas.addEventListener("webglcontextlost", (e) => {
    console.error("[error] the WebGL context was lost; reload the page");
    e.preventDefault();
  });

  window.Module = {
    canvas: canvas,
    kestroLog: lines,
    arguments: args,
    print: log,
    printErr: log,
    preRun: [function() {
      Module.ENV.LANG = language.replace("-", "_");
      // The data folder lives in IndexedDB: read it in before the game starts.
      Module.FS.mkdir("/shots");
      Module.FS.mkdir("/data");
      Module.FS.mount(Module.IDBFS, {}, "/data");
      Module.addRunDependency("data folder");
      Module.FS.syncfs(true, (error) => {
        if (error) console.error("[error] the saved data could not be read: " + error);
        Module.removeRunDependency("data folder");
      });
    }],
  };

  // Browsers start sound only after a touch: the first one resumes the game's audio.
  function unlockAudio() {
    const sdl = Module.SDL2;
    const context = sdl && sdl.audioContext;
    if (context && context.state !== "running") context.resume();
    if (!context || context.state === "running") return;
  }
  for (const type of ["pointerdown", "touchstart", "keydown"]) {
    addEventListener(type, unlockAudio, {capture: true, passive: true});
  }

  // The first tap asks for the whole screen and then a landscape lock, where the browser
  // grants them: only inside the handler of a gesture (a press let go, a key), so here and
  // not in a frame, which reads the press after this handler has returned. Refused (a
  // desktop browser has no lock, some phones no full screen), the game plays on as it is,
  // and a portrait screen still shows the picture that asks to turn the device.
  const gestures = ["pointerup", "touchend", "keydown"];
  function askForFullScreenAndLandscape() {
    for (const type of gestures) removeEventListener(type, askForFullScreenAndLandscape, true);
    const asked = Module.kestroFirstTap = {fullScreen: "asked", landscape: "asked"};
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    let fullScreen;
    try {
      // Called at once, in the gesture's handler (Safari grants nothing a moment later).
      fullScreen = request ? Promise.resolve(request.call(root, {navigationUI: "hide"}))
                           : Promise.reject(new Error("no Fullscreen API"));
    } catch (e) {
      fullScreen = Promise.reject(e);
    }
    fullScreen
        .then(() => { asked.fullScreen = "granted"; })
        .catch((e) => { asked.fullScreen = "refused: " + ((e && e.message) || e); })
        .then(() => screen.orientation && screen.orientation.lock
              ? screen.orientation.lock("landscape")
              : Promise.reject(new Error("no orientation lock")))
        .then(() => { asked.landscape = "granted"; })
        .catch((e) => { asked.landscape = "refused: " + ((e && e.message) || e); });
  }
  for (const type of gestures) {
    addEventListener(type, askForFullScreenAndLandscape, {capture: true, passive: true});
  }

  // Going to the background: what the game saved is written through once more, in case a
  // save was still on its way when the tab is closed. (The game hears the page's visibility
  // from its own listeners, web/library_kestro.js.)
  function keepData() {
    if (Module.FS && Module.IDBFS) Module.FS.syncfs(false, () => {});
  }
  addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") keepData();
  });
  addEventListener("pagehide", keepData);

  if ("serviceWorker" in navigator && !params.has("nosw")) {
    // Each visit looks for a newer build; its worker caches all of it before it takes over.
    navigator.serviceWorker.register("sw.js")
        .then((registration) => registration.update().catch(() => {}))
        .catch((e) => {
          console.warn("[warning] no offline copy: the service worker did not start (" + e + ")");
        });
  }
})();
