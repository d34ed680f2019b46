#!/usr/bin/env python3
"""The page in headless Chromium against the native program: key scripts give the same
display memory and the same files; real key events, uploads and downloads, the browser's
storage, one tab at a time; the budgets of size and time."""
import argparse
import base64
import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webpage  # noqa: E402
from webpage import press  # noqa: E402

DATA_FOLDERS = ["FON", "PIC", "DWG", "PAT", "PTS", "OBJ", "MAC"]

# Key scripts in the macro notation (a space first: the title screen's key).
SCRIPTS = [
    ("box", " b^M^M^M^P^P\r"),
    ("shapes", " c^M^M^M\r l30^M\r r^K^K^P^P\r a^M^M^P\r^P^P"),
    ("paint", " b^M^M^P^P\r^Gp"),
    ("draw menu", " ^<b^M^P^<\x1b"),
    ("text tool", " t Kesto II in a web page\x1b"),
    ("pattern editor, saved at the exit", " ^>e \r^Dy^SPAT\\MINE\rn"),
    ("picture in both layouts", " b^M^M^P^P\r^=ssn^SPIC\\NORMAL\r^=ssc^SPIC\\SMALL\r"),
    ("drawing", " b^M^M^P^P\r^Q^Qc^M^M\r^=dsn^SDWG\\ALL\r"),
    ("exit saving the picture", " b^M^P\r^Dy^SPIC\\EXIT\r"),
    ("spray and quick view", " y^M^M^M\x1bq\r"),
    ("print to the printer", " b^M^M^P^P\r^BsE2\r"),
    ("print into a file, a key typed ahead stops it", " b^M^M^P^P\r^BsE1OUT.PRN\r^B"),
    ("the script ends in a prompt", " ^=ssn^SPIC\\HALF"),
]

# PC scan codes of the extended keys the scripts use, as the browser names them.
SCAN_KEYS = {0x47: ("Home", "Home"), 0x48: ("ArrowUp", "ArrowUp"), 0x49: ("PageUp", "PageUp"),
             0x4B: ("ArrowLeft", "ArrowLeft"), 0x4D: ("ArrowRight", "ArrowRight"),
             0x4F: ("End", "End"), 0x50: ("ArrowDown", "ArrowDown"), 0x51: ("PageDown", "PageDown"),
             0x52: ("Insert", "Insert"), 0x53: ("Delete", "Delete"),
             **{0x3B + n: (f"F{n + 1}", f"F{n + 1}") for n in range(10)}}
PLAIN_KEYS = {"\r": ("Enter", "Enter"), "\x1b": ("Escape", "Escape"), "\x08": ("Backspace", "Backspace"),
              "\t": ("Tab", "Tab"), " ": (" ", "Space")}


def key_events(script):
    """The browser key events (key, code, text) that type a key script."""
    events = []
    i = 0
    while i < len(script):
        c = script[i]
        if c == "^" and i + 1 < len(script):
            key, code = SCAN_KEYS[ord(script[i + 1])]
            events.append((key, code, None))
            i += 2
            continue
        if c in PLAIN_KEYS:
            key, code = PLAIN_KEYS[c]
            events.append((key, code, "\r" if c == "\r" else (c if c == " " else None)))
        elif c.isalpha():
            events.append((c, "Key" + c.upper(), c))
        elif c.isdigit():
            events.append((c, "Digit" + c, c))
        else:
            events.append((c, "", c))
        i += 1
    return events


def pc_bytes(script):
    """The key bytes a key script gives the program: two for an extended key."""
    count, i = 0, 0
    while i < len(script):
        if script[i] == "^" and i + 1 < len(script):
            count, i = count + 2, i + 2
        else:
            count, i = count + (script[i] != "\n"), i + 1
    return count


class Failures:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"ok    {name}" + (f"  ({detail})" if detail else ""), flush=True)
        else:
            self.failed += 1
            print(f"FAIL  {name}" + (f": {detail}" if detail else ""), flush=True)


def native_run(native, keys, folder=None, extra_files=None, png=False):
    """The native program's headless run in a working folder prepared like make run's
    (with png, the screen it writes at the end as a PNG too)."""
    work = tempfile.mkdtemp(prefix="kesto-native-")
    try:
        for name in DATA_FOLDERS:
            os.makedirs(os.path.join(work, name))
        for name, data in (extra_files or {}).items():
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)
        keys_path = os.path.join(work, "..", os.path.basename(work) + ".keys")
        dump_path = keys_path[:-5] + ".dump"
        with open(keys_path, "wb") as f:
            f.write(keys)
        png_path = keys_path[:-5] + ".png"
        status = subprocess.run([os.path.abspath(native), "--headless", f"--keys={keys_path}", f"--dump={dump_path}"] +
                                ([f"--png={png_path}"] if png else []), cwd=work, timeout=60).returncode
        with open(dump_path, "rb") as f:
            dump = f.read()
        os.remove(keys_path)
        os.remove(dump_path)
        result = {"status": status, "dump": dump, "files": read_tree(work)}
        if png:
            with open(png_path, "rb") as f:
                result["png"] = f.read()
            os.remove(png_path)
        return result
    finally:
        shutil.rmtree(work, ignore_errors=True)


def read_tree(folder):
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = f.read()
    return files


def compare_runs(t, name, web, native):
    t.check(f"{name}: status", web["status"] == native["status"], f"page {web['status']}, native {native['status']}")
    t.check(f"{name}: display memory", web["dump"] == native["dump"] and len(web["dump"]) == 16384,
            f"{sum(a != b for a, b in zip(web['dump'], native['dump']))} bytes differ"
            if len(web["dump"]) == len(native["dump"]) else f"{len(web['dump'])} bytes")
    t.check(f"{name}: files", web["files"] == native["files"],
            f"page {sorted(web['files'])}, native {sorted(native['files'])}")


def test_scripts(t, build, native, server, browser):
    for name, script in SCRIPTS:
        keys = script.encode("latin-1")
        web = webpage.run_script(build, keys, browser=browser, server=server)
        compare_runs(t, name, web, native_run(native, keys))
    # Pictures as PNG images at the picture prompts: libpng and zlib built for the page read
    # and write what the native ones do.
    picture = native_run(native, b" c^M^M^M\r^=ssn^SPIC\\UP\r")["files"]["PIC/UP.PIC"]
    with tempfile.TemporaryDirectory() as tmp:
        with open(f"{tmp}/UP.PIC", "wb") as f:
            f.write(picture)
        subprocess.run([native, f"--convert={tmp}/UP.PIC", f"--output={tmp}/UP.PNG"], check=True)
        with open(f"{tmp}/UP.PNG", "rb") as f:
            png = f.read()
    given = {"PIC/UP.PNG": png}
    keys = b" ^=sr^SPIC\\UP.PNG\r b^M^M^P\r^=ssn^SPIC\\OUT.PNG\r"
    web = webpage.run_script(build, keys, browser=browser, server=server, files=given)
    compare_runs(t, "a PNG picture read and written", web, native_run(native, keys, extra_files=given))
    t.check("a PNG picture read and written: a PNG was written", web["files"].get("PIC/OUT.PNG", b"")[:4] == b"\x89PNG")

    # The same contract from the command line, and a page that does not finish fails.
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tmp:
        keys_path, dump_path = os.path.join(tmp, "box.keys"), os.path.join(tmp, "box.dump")
        with open(keys_path, "wb") as f:
            f.write(SCRIPTS[0][1].encode())
        status = subprocess.run([os.path.join(here, "headless-run"), keys_path, dump_path, f"--build={build}"]).returncode
        with open(dump_path, "rb") as f:
            dump = f.read()
        t.check("headless-run writes display memory", status == 0 and dump == native_run(native, SCRIPTS[0][1].encode())["dump"])
        with open(keys_path, "wb") as f:
            f.write(b" " + b"b^M^M^P^P\r" * 4000)
        os.remove(dump_path)
        started = time.monotonic()
        status = subprocess.run([os.path.join(here, "headless-run"), keys_path, dump_path, f"--build={build}",
                                 "--timeout=0.01"], stderr=subprocess.DEVNULL).returncode
        t.check("a page that does not finish in time is a failure",
                status != 0 and not os.path.exists(dump_path) and time.monotonic() - started < 30, f"status {status}")
        refused = subprocess.run([os.path.join(here, "headless-run"), keys_path, dump_path, f"--build={build}",
                                  "--timeout=soon"], capture_output=True, text=True)
        t.check("a timeout that is not a number of seconds is refused with a message",
                refused.returncode == 2 and "--timeout" in refused.stderr and "Traceback" not in refused.stderr,
                refused.stderr.strip()[-80:])


def open_page(browser, server, args=None, wait_ready=True):
    before = f"window.kestoArgs = {json.dumps(args)};" if args else None
    browser.open(server.url + "index.html", before_load=before)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        try:
            if browser.evaluate("!!(window.Kesto && Kesto.folderReady && Kesto.firstFrameMs > 0)"):
                return
        except webpage.BrowserError:
            pass
        time.sleep(0.02)
    raise webpage.BrowserError("the page did not start")


def type_script(browser, script):
    for key, code, text in key_events(script):
        press(browser, key, code, text=text)


def wait_idle(browser, timeout=30):
    """Until the program waits for a key with every key taken."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if browser.evaluate("Kesto.ended_ || (!!Kesto.waker && _kesto_keys_queued() === 0)"):
            return True
        time.sleep(0.02)
    return False


def page_file(browser, path):
    data = browser.evaluate(f"FS.analyzePath({json.dumps(path)}).exists ? Kesto.toBase64(FS.readFile({json.dumps(path)})) : null")
    return None if data is None else base64.b64decode(data)


CGA = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]


def canvas_faults(browser, display=None):
    """Pixels of the canvas that are not the screen's (display memory, the program's or the
    one given, in its colour on black), away from the mouse pointer's 16 x 16 square."""
    state = browser.evaluate("""(() => {
        const d = _kesto_display(), canvas = Kesto.canvas;
        const rgba = canvas.getContext('2d').getImageData(0, 0, 640, 200).data;
        const px = [];
        for (let i = 0; i < 640 * 200; ++i) px.push((rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2]);
        return {display: Kesto.toBase64(HEAPU8.slice(d, d + 16384)), color: _kesto_pixel_color(),
                x: _kesto_mouse_driver(0), y: _kesto_mouse_driver(1), pixels: px,
                size: [canvas.width, canvas.height]};
      })()""")
    display = display or base64.b64decode(state["display"])
    on = CGA[state["color"] & 15]
    faults = 0
    for y in range(200):
        row = (y >> 1) * 80 + (y & 1) * 8192
        for x in range(640):
            if state["x"] - 16 <= x < state["x"] + 16 and state["y"] - 16 <= y < state["y"] + 16:
                continue
            lit = display[row + x // 8] & (0x80 >> (x & 7))
            faults += state["pixels"][y * 640 + x] != (on if lit else 0)
    return faults if state["size"] == [640, 200] else -1


def test_real_keys(t, native, server):
    """Key events typed into the page as a person types them, then F10."""
    browser = webpage.Browser()
    try:
        open_page(browser, server, args=["--dump=/tmp/kesto.dump"])
        # A listener after the page's own sees whether the page kept each key from the browser.
        browser.evaluate("window.addEventListener('keydown', e => (window.keptKeys = window.keptKeys || [])"
                         ".push([e.key, e.defaultPrevented]))")
        browser.evaluate("window.addEventListener('keyup', e => e.key === 'Alt' && (window.altUp = e.defaultPrevented))")
        for key, code in [("F11", "F11"), ("F12", "F12"), ("Dead", "BracketLeft"), ("r", "KeyR"), ("Alt", "AltLeft")]:
            press(browser, key, code, modifiers={"r": webpage.META, "Alt": webpage.ALT}.get(key, 0))
        script = " b^M^M^M^P^P\r" + "tKesto\x1b" + "^M" * 12 + "^Dn"
        type_script(browser, script[:-3])
        kept = browser.evaluate("window.keptKeys")
        t.check("the browser keeps F11, F12, the Meta keys and dead keys; the program's keys are the page's",
                [k for k, prevented in kept if not prevented] == ["F11", "F12", "Dead", "r"] and
                len(kept) == len(key_events(script[:-3])) + 5 and browser.evaluate("Kesto.keysTaken") == len(kept) - 5,
                str(kept[:6]))
        t.check("Alt alone stays the page's, not the browser's menu's",
                ["Alt", True] in kept and browser.evaluate("window.altUp") is True)
        wait_idle(browser)
        faults = canvas_faults(browser)
        t.check("the canvas shows the screen, presented a changed part at a time", faults == 0, f"{faults} pixels differ")
        type_script(browser, "^Dn")
        wait_idle(browser)
        native = native_run(native, script.encode(), png=True)
        t.check("real key events: display memory at the exit", page_file(browser, "/tmp/kesto.dump") == native["dump"])
        png = browser.evaluate("(() => { const size = _malloc(4), png = _kesto_screen_png(size), n = HEAP32[size >> 2]; "
                               "_free(size); return Kesto.toBase64(HEAPU8.slice(png, png + n)); })()")
        t.check("after F10 Screen as PNG is the last screen", base64.b64decode(png) == native["png"])
        faults = canvas_faults(browser, display=native["dump"])
        t.check("after F10 the canvas keeps the last screen, the exit question taken off", faults == 0,
                f"{faults} pixels differ")
        t.check("real key events: the configuration written at the exit",
                page_file(browser, "/kesto/KESTO2.CFG") == native["files"].get("KESTO2.CFG"))
        # The ended program's last screen no longer answers: the page says so over it, gives
        # the pointer back, and Enter starts the program again with the folder kept.
        shown = browser.evaluate("[!document.getElementById('ended').hidden, Kesto.canvas.style.cursor, "
                                 "document.activeElement.id]")
        t.check("after F10 the page says the program has ended, over its last screen", shown == [True, "", "start-again"],
                str(shown))
        deadline = time.monotonic() + 10
        while browser.evaluate("Kesto.dirty || Kesto.storing") and time.monotonic() < deadline:
            time.sleep(0.02)
        press(browser, "Enter", "Enter", text="\r")
        deadline = time.monotonic() + 20
        again = False
        while not again and time.monotonic() < deadline:
            time.sleep(0.05)
            try:
                again = browser.evaluate("!!(window.Kesto && Kesto.folderReady && Kesto.firstFrameMs > 0 && !Kesto.ended_ "
                                         "&& document.getElementById('ended').hidden)")
            except webpage.BrowserError:
                pass
        t.check("after F10 Enter starts the program again, the working folder kept",
                again and page_file(browser, "/kesto/KESTO2.CFG") == native["files"].get("KESTO2.CFG"))
    finally:
        browser.close()


def mouse(browser, kind, x, y, buttons=0, button="none"):
    """A real pointer event over the screen's pixel (x, y)."""
    r = browser.evaluate("(b => [b.left, b.top, b.width, b.height])(Kesto.canvas.getBoundingClientRect())")
    browser.call("Input.dispatchMouseEvent", type=kind, x=r[0] + (x + 0.5) * r[2] / 640,
                 y=r[1] + (y + 0.5) * r[3] / 200, buttons=buttons, button=button, clickCount=1)


def test_mouse(t, native, server):
    """The pointer over the canvas is the mouse: a box drawn with it is the box the keys draw."""
    browser = webpage.Browser()
    try:
        open_page(browser, server, args=["--dump=/tmp/kesto.dump"])
        type_script(browser, " b")
        wait_idle(browser)
        mouse(browser, "mouseMoved", 400, 140)
        wait_idle(browser)
        at = [browser.evaluate(f"_kesto_mouse_driver({i})") for i in range(4)]
        t.check("the pointer over the canvas moves the driver's position", at == [400, 140, 0, 1], str(at))
        mouse(browser, "mousePressed", 400, 140, buttons=2, button="right")
        mouse(browser, "mouseReleased", 400, 140, buttons=0, button="right")
        wait_idle(browser)
        type_script(browser, "^Dn")
        wait_idle(browser)
        keyboard = native_run(native, (" b" + "^M" * 10 + "^P" * 5 + "\r^Dn").encode())
        t.check("a box confirmed with the right button is the box the keys draw",
                page_file(browser, "/tmp/kesto.dump") == keyboard["dump"])
        # Both buttons at once are Esc: the rubber box goes, nothing is drawn.
        open_page(browser, server, args=["--dump=/tmp/kesto.dump"])
        type_script(browser, " b")
        wait_idle(browser)
        mouse(browser, "mouseMoved", 400, 140)
        wait_idle(browser)
        mouse(browser, "mousePressed", 400, 140, buttons=1, button="left")
        mouse(browser, "mousePressed", 400, 140, buttons=3, button="right")
        mouse(browser, "mouseReleased", 400, 140, buttons=2, button="left")
        mouse(browser, "mouseReleased", 400, 140, buttons=0, button="right")
        wait_idle(browser)
        type_script(browser, "^Dn")
        wait_idle(browser)
        keyboard = native_run(native, (" b" + "^M" * 10 + "^P" * 5 + "\x1b^Dn").encode())
        t.check("both buttons at once are Esc", page_file(browser, "/tmp/kesto.dump") == keyboard["dump"])
        # A press on the screen released over the page's bar: the program sees the release.
        open_page(browser, server)
        type_script(browser, " ")
        wait_idle(browser)
        mouse(browser, "mouseMoved", 100, 100)
        mouse(browser, "mousePressed", 100, 100, buttons=1, button="left")
        wait_idle(browser)
        mouse(browser, "mouseMoved", -10, -5, buttons=1)
        over = browser.evaluate("(r => document.elementFromPoint(r.left - 3, r.top - 3).closest('#bar') !== null)"
                                "(Kesto.canvas.getBoundingClientRect())")
        mouse(browser, "mouseReleased", -10, -5, buttons=0, button="left")
        # The press waits out the time in which the other button would make it both.
        deadline = time.monotonic() + 3
        released = None
        while time.monotonic() < deadline and (not released or released[2] != 0):
            wait_idle(browser)
            time.sleep(0.05)
            released = [browser.evaluate(f"_kesto_mouse_driver({i})") for i in range(3)]
        t.check("a button pressed on the screen and released outside it is released", over and released[2] == 0,
                f"over the bar {over}, the driver {released}")
        type_script(browser, "\x1b\x1b")
        wait_idle(browser)
        open_page(browser, server)
        type_script(browser, " ")
        wait_idle(browser)
        mouse(browser, "mousePressed", 100, 100, buttons=1, button="left")
        held = browser.evaluate("_kesto_mouse_driver(2)")
        browser.evaluate("window.dispatchEvent(new Event('blur'))")
        wait_idle(browser)
        released = browser.evaluate("_kesto_mouse_driver(2)")
        t.check("a button held is seen, and released when the page loses the focus",
                held in (0, 1) and released == 0, f"held {held}, after the blur {released}")
        browser.evaluate("Kesto.canvas.dispatchEvent(new PointerEvent('pointerup', {buttons: 0}))")
        type_script(browser, "\x1b\x1bb^M^P\r")
        wait_idle(browser)
        unsaved = browser.evaluate("_kesto_unsaved_work()")
        browser.events.clear()
        open_page(browser, server)
        asked = [e for e in browser.events if e["method"] == "Page.javascriptDialogOpening"]
        t.check("leaving the page with unsaved work asks first",
                unsaved == 1 and len(asked) == 1 and asked[0]["params"]["type"] == "beforeunload")
    finally:
        browser.close()


def test_many_keys(t, native, server):
    """20 000 keys typed at once are all taken, and draw what the native program draws."""
    browser = webpage.Browser()
    try:
        open_page(browser, server, args=["--dump=/tmp/kesto.dump"])
        cycle = "b^M^M^P^P\r^K^K^H"
        body = ""
        while len(key_events(" " + body + cycle + "^Dn")) <= 20000:
            body += cycle
        script = " " + body
        while len(key_events(script + "^Dn")) < 20000:
            script += "+"
        script += "^Dn"
        events = key_events(script)
        started = time.monotonic()
        browser.evaluate("""(function (events) {
            for (const [key, code] of events)
              window.dispatchEvent(new KeyboardEvent('keydown', {key: key, code: code, bubbles: true, cancelable: true}));
          })(%s)""" % json.dumps([[k, c] for k, c, _ in events]), timeout=120)
        wait_idle(browser, timeout=120)
        elapsed = time.monotonic() - started
        taken = browser.evaluate("Kesto.keysTaken")
        bytes_read = browser.evaluate("_kesto_key_bytes_read()")
        t.check("20 000 keys typed at once are all taken",
                len(events) == 20000 and taken == 20000 and bytes_read == pc_bytes(script),
                f"{taken} events, {bytes_read} of {pc_bytes(script)} key bytes read in {elapsed:.1f} s")
        t.check("20 000 keys: the same picture as the native program",
                page_file(browser, "/tmp/kesto.dump") == native_run(native, script.encode())["dump"])
    finally:
        browser.close()


def test_files(t, native, server):
    """Upload a picture, draw on it, save it, download it; the browser keeps the folder."""
    downloads = tempfile.mkdtemp(prefix="kesto-downloads-")
    browser = webpage.Browser(download_folder=downloads)
    try:
        picture = native_run(native, b" b^M^M^M^P^P\r^=ssn^SPIC\\UP\r")["files"]["PIC/UP.PIC"]
        open_page(browser, server)
        with tempfile.TemporaryDirectory() as tmp:
            upload = os.path.join(tmp, "up.pic")
            with open(upload, "wb") as f:
                f.write(picture)
            other = os.path.join(tmp, "my drawing.dwg")
            with open(other, "wb") as f:
                f.write(b"not yet a drawing")
            document = browser.call("DOM.getDocument")["root"]["nodeId"]
            node = browser.call("DOM.querySelector", nodeId=document, selector="#upload-file")["nodeId"]
            accented = os.path.join(tmp, "\u00dcber Stra\u00dfe.fon")
            with open(accented, "wb") as f:
                f.write(b"not yet a font")
            browser.call("DOM.setFileInputFiles", nodeId=node, files=[upload, other, accented])
            deadline = time.monotonic() + 10
            while (page_file(browser, "/kesto/DWG/MYDRAWIN.DWG") is None or
                   page_file(browser, "/kesto/FON/UBERSTRA.FON") is None) and time.monotonic() < deadline:
                time.sleep(0.05)
        t.check("an upload goes into the folder of its extension, its name in capitals and 8.3",
                page_file(browser, "/kesto/PIC/UP.PIC") == picture and
                page_file(browser, "/kesto/DWG/MYDRAWIN.DWG") == b"not yet a drawing")
        t.check("an uploaded name's accented letters keep their letters",
                page_file(browser, "/kesto/FON/UBERSTRA.FON") == b"not yet a font")
        with tempfile.TemporaryDirectory() as tmp:
            folder = os.path.join(tmp, "folder.pic")
            os.mkdir(folder)
            browser.call("DOM.setFileInputFiles", nodeId=node, files=[folder])
            deadline = time.monotonic() + 10
            said = ""
            while "folder.pic" not in said and time.monotonic() < deadline:
                time.sleep(0.05)
                said = browser.evaluate("document.getElementById('status').textContent")
        t.check("a folder given to upload is said not to be uploaded", "Could not" in said and
                page_file(browser, "/kesto/PIC/FOLDER.PIC") is None, said)
        script = " ^=sr^SPIC\\UP.PIC\r c^M^M\r^=ssn^SPIC\\OUT\r"
        type_script(browser, script)
        wait_idle(browser)
        expected = native_run(native, script.encode(), extra_files={"PIC/UP.PIC": picture})["files"]["PIC/OUT.PIC"]
        t.check("the picture drawn and saved in the page is the native program's",
                page_file(browser, "/kesto/PIC/OUT.PIC") == expected)
        t.check("unsaved work is known to the page", browser.evaluate("_kesto_unsaved_work()") == 0)
        browser.evaluate("Kesto.showFiles(); [...document.querySelectorAll('#files button')]"
                         ".find(b => b.textContent === 'PIC\\\\OUT.PIC').click()")
        done = browser.wait_event("Browser.downloadProgress", timeout=20)
        while done.get("state") == "inProgress":
            done = browser.wait_event("Browser.downloadProgress", timeout=20)
        path = os.path.join(downloads, "OUT.PIC")
        t.check("the saved picture downloads", os.path.exists(path) and open(path, "rb").read() == expected)
        # Stored at once: a new page finds the file, and a leftover temporary file is gone.
        browser.evaluate("FS.writeFile('/kesto/PIC/.OUT.PIC.42-1.tmp', 'x'); Kesto.storeIfChanged(); "
                         "new Promise(r => { const w = () => Kesto.storing || Kesto.dirty ? setTimeout(w, 10) : r(); w(); })")
        open_page(browser, server)
        t.check("the browser keeps the working folder", page_file(browser, "/kesto/PIC/OUT.PIC") == expected and
                all(browser.evaluate(f"FS.isDir(FS.stat('/kesto/{d}').mode)") for d in DATA_FOLDERS))
        t.check("a leftover temporary file is removed at start", page_file(browser, "/kesto/PIC/.OUT.PIC.42-1.tmp") is None)
        # A second tab says so and keeps nothing.
        target = browser.call("Target.createTarget", session=False, url=server.url + "index.html")["targetId"]
        first = browser.session
        first_target = next(t["targetId"] for t in browser.call("Target.getTargets", session=False)["targetInfos"]
                            if t["type"] == "page" and t["targetId"] != target)
        browser.session = browser.call("Target.attachToTarget", session=False, targetId=target, flatten=True)["sessionId"]
        second = browser.session
        browser.call("Runtime.enable")
        deadline = time.monotonic() + 10
        while not browser.evaluate("!!(window.Kesto && Kesto.folderReady)") and time.monotonic() < deadline:
            time.sleep(0.05)
        t.check("a second tab is read-only and says so", browser.evaluate("Kesto.readOnly") is True and
                "another tab" in browser.evaluate("document.getElementById('status').textContent"))
        with tempfile.TemporaryDirectory() as tmp:
            upload = os.path.join(tmp, "second.pic")
            with open(upload, "wb") as f:
                f.write(picture)
            document = browser.call("DOM.getDocument")["root"]["nodeId"]
            node = browser.call("DOM.querySelector", nodeId=document, selector="#upload-file")["nodeId"]
            browser.call("DOM.setFileInputFiles", nodeId=node, files=[upload])
            deadline = time.monotonic() + 10
            while page_file(browser, "/kesto/PIC/SECOND.PIC") is None and time.monotonic() < deadline:
                time.sleep(0.05)
        t.check("an upload into the second tab says the tab keeps nothing",
                "keeps nothing" in browser.evaluate("document.getElementById('status').textContent"))
        browser.session = first
        t.check("the first tab keeps the folder", browser.evaluate("Kesto.readOnly") is False)
        # The screen as a PNG, from the same encoder as --png.
        browser.evaluate("Kesto.downloadScreen()")
        done = browser.wait_event("Browser.downloadProgress", timeout=20)
        while done.get("state") == "inProgress":
            done = browser.wait_event("Browser.downloadProgress", timeout=20)
        png = os.path.join(downloads, "SCREEN.PNG")
        head = open(png, "rb").read(24) if os.path.exists(png) else b""
        t.check("the screen downloads as a 640 x 200 PNG", head[:8] == b"\x89PNG\r\n\x1a\n" and
                int.from_bytes(head[16:20], "big") == 640 and int.from_bytes(head[20:24], "big") == 200)
        # Upload… clicked and the choice of files cancelled: the next key is still the program's.
        browser.call("Page.setInterceptFileChooserDialog", enabled=True)
        r = browser.evaluate("(r => [r.left + r.width / 2, r.top + r.height / 2])"
                             "(document.getElementById('upload').getBoundingClientRect())")
        for kind, buttons in [("mousePressed", 1), ("mouseReleased", 0)]:
            browser.call("Input.dispatchMouseEvent", type=kind, x=r[0], y=r[1], button="left", buttons=buttons, clickCount=1)
        browser.call("Page.setInterceptFileChooserDialog", enabled=False)
        before = browser.evaluate("Kesto.keysTaken")
        press(browser, "ArrowRight", "ArrowRight")
        t.check("after Upload… the keys are the program's", browser.evaluate("Kesto.keysTaken") == before + 1)
        wait_idle(browser)
        # A small window, the bar wrapped onto two rows and the file list open: the whole
        # screen and the list are in view, nothing to scroll to.
        placed = []
        for width, height in [(360, 300), (500, 260), (1400, 300)]:
            browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False)
            browser.evaluate("document.getElementById('file-panel').classList.add('open')")
            placed.append(browser.evaluate("""(() => {
                const c = Kesto.canvas.getBoundingClientRect(), p = document.getElementById('file-panel').getBoundingClientRect();
                const e = document.documentElement;
                return c.left >= 0 && c.top >= 0 && c.right <= innerWidth + 0.5 && c.bottom <= innerHeight + 0.5 &&
                       Math.abs(c.width / c.height - 4 / 3) < 0.02 && c.width >= 150 && p.left >= c.right - 0.5 &&
                       p.right <= innerWidth + 0.5 && p.width > 100 && e.scrollWidth <= innerWidth && e.scrollHeight <= innerHeight;
              })()"""))
        t.check("the screen and the file list fit a small window", all(placed), str(placed))
        # The first tab closed: the second says it can now have the folder at a reload.
        browser.call("Target.closeTarget", session=False, targetId=first_target)
        browser.session = second
        deadline = time.monotonic() + 10
        said = ""
        while "reload" not in said and time.monotonic() < deadline:
            time.sleep(0.05)
            said = browser.evaluate("document.getElementById('status').textContent")
        t.check("a read-only tab says so when the other tab has closed", "has closed" in said, said)
    finally:
        browser.close()
        shutil.rmtree(downloads, ignore_errors=True)


def test_budgets(t, build, server):
    wasm = os.path.join(build, "kesto2.wasm")
    raw = os.path.getsize(wasm)
    with open(wasm, "rb") as f:
        packed = len(gzip.compress(f.read(), 9))
    t.check("the .wasm is at most 700 KB", raw <= 700 * 1024, f"{raw / 1024:.0f} KB")
    t.check("the .wasm is at most 250 KB gzipped", packed <= 250 * 1024, f"{packed / 1024:.0f} KB")
    browser = webpage.Browser()
    try:
        firsts = []
        for _ in range(3):
            open_page(browser, server)
            firsts.append(browser.evaluate("Kesto.firstFrameMs"))
        first = statistics.median(firsts)
        t.check("the first frame comes within 150 ms of the navigation", first <= 150,
                "median %.0f ms of %s" % (first, ", ".join(f"{x:.0f}" for x in firsts)))
        type_script(browser, " ")
        wait_idle(browser)
        browser.evaluate("Kesto.keyTimes = []")
        for _ in range(60):
            press(browser, "ArrowRight", "ArrowRight")
        wait_idle(browser)
        times = browser.evaluate("Kesto.keyTimes")
        middle = statistics.median(times)
        waits = browser.evaluate("new Promise(r => { const w = Kesto.waits; setTimeout(() => r(Kesto.waits - w), 1000); })")
        t.check("an idle program sleeps until the page has an event", waits <= 1, f"{waits} wake-ups in a second")
        press(browser, "ArrowLeft", "ArrowLeft", modifiers=webpage.CTRL)  # no window left of the first
        wait_idle(browser)
        t.check("a refused key rings the bell", browser.evaluate("Kesto.bells") == 1)
        # The program stopping on an error of its own is said over its last screen.
        browser.evaluate("try { abort('a test of the page') } catch (e) {}")
        shown = browser.evaluate("[!document.getElementById('ended').hidden, document.getElementById('status').textContent]")
        t.check("a program stopped on an error is said", shown[0] and "a test of the page" in shown[1], str(shown))
        t.check("a key event reaches the canvas within 2 ms", len(times) == 60 and middle <= 2,
                f"median {middle:.2f} ms, slowest {max(times):.2f} ms of {len(times)}")
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build-web")
    parser.add_argument("--native", default="build/kesto2")
    args = parser.parse_args()
    t = Failures()
    server = webpage.PageServer(args.build)
    try:
        browser = webpage.Browser()
        try:
            test_scripts(t, args.build, args.native, server, browser)
        finally:
            browser.close()
        test_real_keys(t, args.native, server)
        test_mouse(t, args.native, server)
        test_many_keys(t, args.native, server)
        test_files(t, args.native, server)
        test_budgets(t, args.build, server)
    except webpage.BrowserError as e:
        t.check("the page", False, str(e))
    finally:
        server.close()
    print(f"{t.passed} passed, {t.failed} failed")
    return 1 if t.failed else 0


if __name__ == "__main__":
    sys.exit(main())
