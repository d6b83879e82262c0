// The page's side of the engine's web backends, linked into kestro.js (--js-library).

mergeInto(LibraryManager.library, {
  // One HTTP request through fetch(), never blocking: its answer, or why there is none,
  // goes back to kestroHttpFinished between frames. Requests are kept by id, so that a
  // client going away can abort them.
  kestroFetchStart__deps: ["malloc", "free"],
  kestroFetchStart: function(id, method, url, body, bodyLength, contentType, timeoutMs,
                             maxBodyBytes, httpsOnly) {
    const verb = UTF8ToString(method);
    const address = UTF8ToString(url);
    const running = Module.kestroFetches || (Module.kestroFetches = new Map());
    const controller = new AbortController();
    let timedOut = false;
    const timer = timeoutMs > 0 ? setTimeout(function() {
      timedOut = true;
      controller.abort();
    }, timeoutMs) : 0;
    running.set(id, controller);
    function finish(status, bytes, truncated, error) {
      if (timer) clearTimeout(timer);
      if (!running.delete(id)) return;  // aborted by its client: nobody waits for it
      const size = bytes ? bytes.length : 0;
      const data = _malloc(Math.max(1, size));
      if (size) HEAPU8.set(bytes, data);
      const errorText = allocateUTF8(error);
      Module["_kestroHttpFinished"](id, status, data, size, truncated ? 1 : 0, errorText);
      _free(data);
      _free(errorText);
    }
    let scheme = "";
    try {
      scheme = new URL(address, location.href).protocol;
    } catch (e) {
      finish(0, null, false, "the address is not a URL");
      return;
    }
    if (scheme !== "https:" && (httpsOnly || scheme !== "http:")) {
      finish(0, null, false, httpsOnly ? "only https:// is allowed for this address"
                                       : "only http:// and https:// addresses are allowed");
      return;
    }
    const init = {
      method: verb,
      signal: controller.signal,
      credentials: "omit",
      cache: "no-store",
      redirect: verb === "POST" ? "manual" : "follow",
    };
    if (verb === "POST") {
      init.body = HEAPU8.slice(body, body + bodyLength);
      init.headers = {"Content-Type": UTF8ToString(contentType)};
    }
    async function readBody(response) {
      const reader = response.body ? response.body.getReader() : null;
      const parts = [];
      let size = 0;
      let truncated = false;
      while (reader) {
        const next = await reader.read();
        if (next.done) break;
        const value = next.value;
        if (maxBodyBytes > 0 && size + value.length > maxBodyBytes) {
          parts.push(value.subarray(0, maxBodyBytes - size));
          size = maxBodyBytes;
          truncated = true;
          reader.cancel();
          break;
        }
        parts.push(value);
        size += value.length;
      }
      const bytes = new Uint8Array(size);
      let at = 0;
      for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
      }
      return {bytes: bytes, truncated: truncated};
    }
    fetch(address, init)
        .then(async function(response) {
          if (response.type === "opaqueredirect") {
            finish(0, null, false, "answered with a redirect, which a POST does not follow");
            return;
          }
          if (httpsOnly && response.url && !response.url.startsWith("https:")) {
            finish(0, null, false, "was redirected away from https://");
            return;
          }
          const read = await readBody(response);
          finish(response.status, read.bytes, read.truncated, "");
        })
        .catch(function(e) {
          finish(0, null, false, timedOut ? "timed out after " + timeoutMs + " ms"
                                           : (e && e.message) ? e.message : String(e));
        });
  },

  // Each frame played: the page counts them (the first one's time is the start-up the
  // budgets measure). SDL's Web Audio needs autoResumeAudioContext, which resumes the
  // audio context at the first touch or key, as browsers allow.
  kestroFramePlayed__deps: ["$autoResumeAudioContext", "$dynCall"],
  kestroFramePlayed: function(frameMs) {
    const frames = (Module.kestroFrames || 0) + 1;
    Module.kestroFrames = frames;
    // The main thread's time in each of the last frames, for the budgets.
    const times = Module.kestroFrameMs || (Module.kestroFrameMs = []);
    times.push(frameMs);
    if (times.length > 600) times.shift();
    if (frames === 1) {
      Module.kestroFirstFrameMs = performance.now();
      console.log("[info] first frame " + Math.round(performance.now()) + " ms after navigation");
    }
  },

  // Writes the data folder (IndexedDB, mounted by page.js) through after a save; saves that
  // come while one is being written are written together right after it.
  kestroPersistData: function() {
    const state = Module.kestroPersist || (Module.kestroPersist = {running: false, again: false});
    if (state.running) {
      state.again = true;
      return;
    }
    state.running = true;
    FS.syncfs(false, function(error) {
      state.running = false;
      if (error) console.error("[error] the saved data could not be written to IndexedDB: " + error);
      Module.kestroSaves = (Module.kestroSaves || 0) + 1;
      if (state.again) {
        state.again = false;
        _kestroPersistData();
      }
    });
  },

  // The page's visibility, reported to the engine inside the browser's own handler: a
  // hidden page plays no frames, so the game must pause its music and send its session
  // now, not in a frame that may never come. "pagehide" comes on a reload or a closed tab,
  // where no "visibilitychange" may follow.
  kestroFollowPage: function(engine) {
    const listeners = Module.kestroPageListeners || (Module.kestroPageListeners = new Map());
    const id = (Module.kestroPageListenerIds || 0) + 1;
    Module.kestroPageListenerIds = id;
    function report(visible) {
      Module["_kestroPageVisible"](engine, visible ? 1 : 0);
    }
    const handlers = {
      visibilitychange: function() { report(document.visibilityState !== "hidden"); },
      pagehide: function() { report(false); },
      pageshow: function() { report(document.visibilityState !== "hidden"); },
    };
    for (const type in handlers) addEventListener(type, handlers[type]);
    listeners.set(id, handlers);
    if (document.visibilityState === "hidden") report(false);
    return id;
  },

  kestroUnfollowPage: function(id) {
    const listeners = Module.kestroPageListeners;
    const handlers = listeners && listeners.get(id);
    if (!handlers) return;
    listeners.delete(id);
    for (const type in handlers) removeEventListener(type, handlers[type]);
  },

  kestroFetchAbort: function(id) {
    const running = Module.kestroFetches;
    const controller = running && running.get(id);
    if (!controller) return;
    running.delete(id);
    controller.abort();
  },
});
