// A small X client for the window tests, doing what no window manager does
// under Xvfb:
//   x_test_client close WINDOW      sends WM_DELETE_WINDOW, as a close button would
//   x_test_client hold-shortcut     grabs Ctrl+Shift+Space and holds it until killed,
//                                   printing "holding" once the grab is in place
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage() {
  std::fprintf(stderr, "usage: x_test_client close WINDOW | hold-shortcut\n");
  return 2;
}

int close_window(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

bool grab_refused = false;

int note_refusal(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) grab_refused = true;
  return 0;
}

int hold_shortcut(Display* display) {
  XSetErrorHandler(note_refusal);
  const Window root = DefaultRootWindow(display);
  const KeyCode space = XKeysymToKeycode(display, XK_space);
  // Held with and without Num Lock and Caps Lock, as a key grabber does.
  for (const unsigned extra : {0u, static_cast<unsigned>(Mod2Mask), static_cast<unsigned>(LockMask),
                               static_cast<unsigned>(Mod2Mask | LockMask)}) {
    XGrabKey(display, space, ControlMask | ShiftMask | extra, root, True, GrabModeAsync, GrabModeAsync);
  }
  XSync(display, False);
  if (grab_refused) {
    std::fprintf(stderr, "the shortcut is already grabbed\n");
    return 1;
  }
  std::printf("holding\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const std::string command = argv[1];
  if (command == "close" && argc == 3) return close_window(display, std::strtoul(argv[2], nullptr, 0));
  if (command == "hold-shortcut" && argc == 2) return hold_shortcut(display);
  return usage();
}
