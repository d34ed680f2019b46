// What the program calls in the page (src/platform/web_platform.cpp, src/web_main.cpp);
// the work is done by the page's Kesto object (web/page.js).
mergeInto(LibraryManager.library, {
  kesto_wait: function (timeoutMs, wakeOnEvent) {
    return Asyncify.handleSleep(function (wakeUp) {
      Kesto.wait(timeoutMs, wakeOnEvent, wakeUp);
    });
  },
  kesto_present: function (pixels, x, y, width, height) {
    Kesto.present(pixels, x, y, width, height);
  },
  kesto_bell: function () {
    Kesto.bell();
  },
  kesto_pointer_over_canvas: function (programDrawsIt) {
    Kesto.pointerOverCanvas(programDrawsIt);
  },
  kesto_ended: function (status) {
    Kesto.ended(status);
  },
});
