"""The built page in headless Chromium: a local server for build-web/, the browser driven
through its DevTools protocol on a pipe (no port, no extra package), and a key script run
in the page with its result (display memory, files) read back."""
import base64
import http.server
import json
import os
import select
import shutil
import subprocess
import tempfile
import threading
import time


class PageServer:
    """build-web/ on 127.0.0.1 (on a free port unless one is given), in a thread of its own."""

    def __init__(self, folder, port=0):
        folder = os.path.abspath(folder)

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm", ".js": "text/javascript"}

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class BrowserError(Exception):
    pass


class Browser:
    """Headless Chromium with a new empty profile; commands and answers on a pipe."""

    def __init__(self, download_folder=None):
        self.profile = tempfile.mkdtemp(prefix="kesto-chromium-")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        args = [shutil.which("chromium") or "chromium", "--headless", "--disable-gpu", "--disable-quic",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--mute-audio", "--disable-dev-shm-usage", f"--user-data-dir={self.profile}",
                "--remote-debugging-pipe", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to run its sandbox as root
        # The browser reads commands on descriptor 3 and writes answers on 4.
        self.process = subprocess.Popen(
            args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            pass_fds=(3, 4), preexec_fn=lambda: (os.dup2(to_browser_r, 3), os.dup2(from_browser_w, 4)))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        if download_folder:
            self.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=download_folder,
                      eventsEnabled=True, session=False)
        self.call("Page.enable")
        self.call("Runtime.enable")

    def read_message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.from_browser], [], [], left)[0]:
                raise BrowserError("the browser did not answer in time")
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise BrowserError("the browser ended")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, session=True, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session and self.session:
            message["sessionId"] = self.session
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self.to_browser, data):]
        return self.next_id

    def answer(self, ident, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            message = self.read_message(deadline)
            if message.get("id") == ident:
                if "error" in message:
                    raise BrowserError(f"{message['error'].get('message')}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def call(self, method, timeout=30, session=True, **params):
        return self.answer(self.send(method, session, **params), timeout)

    def wait_event(self, method, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            for i, event in enumerate(self.events):
                if event["method"] == method:
                    return self.events.pop(i)["params"]
            self.events.append(self.read_message(deadline))

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression in the page (a promise is waited for)."""
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression,
                           awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            raise BrowserError(result["exceptionDetails"].get("exception", {}).get("description")
                               or result["exceptionDetails"].get("text"))
        return result["result"].get("value")

    def open(self, url, before_load=None):
        if before_load:
            self.call("Page.addScriptToEvaluateOnNewDocument", source=before_load)
        # A page left with unsaved work asks first; here the answer is to leave.
        ident = self.send("Page.navigate", url=url)
        deadline = time.monotonic() + 30
        while True:
            message = self.read_message(deadline)
            if message.get("method") == "Page.javascriptDialogOpening":
                self.send("Page.handleJavaScriptDialog", accept=True)
                self.events.append(message)
            elif message.get("id") == ident:
                if "error" in message:
                    raise BrowserError(message["error"].get("message"))
                return
            elif "method" in message:
                self.events.append(message)

    def close(self):
        try:
            self.send("Browser.close", session=False)
            self.process.wait(timeout=5)
        except Exception:
            pass
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)


def run_script(build_folder, keys, timeout=60, browser=None, server=None, files=None):
    """Runs the key script (bytes) in the page as a headless run does, in a working folder
    with the seven data folders and the given files ({name: bytes}). Returns
    {status, dump (bytes), files {name: bytes}}; BrowserError when the page does not finish."""
    own_server = server is None
    own_browser = browser is None
    server = server or PageServer(build_folder)
    try:
        browser = browser or Browser()
        run = json.dumps({"keys": base64.b64encode(keys).decode(),
                          "files": {name: base64.b64encode(data).decode() for name, data in (files or {}).items()}})
        browser.open(server.url + "index.html", before_load=f"window.kestoRun = {run};")
        deadline = time.monotonic() + timeout
        while browser.evaluate("typeof window.kestoDone") != "object":
            if time.monotonic() > deadline:
                raise BrowserError("the page did not start")
            time.sleep(0.01)
        result = browser.evaluate("window.kestoDone", timeout=max(1, deadline - time.monotonic()))
        if "error" in result:
            raise BrowserError(f"the program stopped: {result['error']}")
        return {"status": result["status"], "dump": base64.b64decode(result["dump"]),
                "files": {name: base64.b64decode(data) for name, data in result["files"].items()}}
    finally:
        if own_browser and browser:
            browser.close()
        if own_server:
            server.close()


# Modifier bits of the DevTools protocol's key events.
ALT, CTRL, META, SHIFT = 1, 2, 4, 8


def press(browser, key, code, modifiers=0, text=None, wait=True):
    """A real key press in the page: key-down (with its text when it types one), key-up."""
    down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code, "modifiers": modifiers}
    if text:
        down["text"] = text
    ids = [browser.send("Input.dispatchKeyEvent", **down),
           browser.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, modifiers=modifiers)]
    if wait:
        for ident in ids:
            browser.answer(ident)
    return ids


def screenshot(browser, path, width=1000, height=800):
    browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False)
    data = browser.call("Page.captureScreenshot", format="png")["data"]
    with open(path, "wb") as f:
        f.write(base64.b64decode(data))
