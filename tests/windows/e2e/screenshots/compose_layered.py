#!/usr/bin/env python3
"""Composes layered windows over a background, as a compositor would.

Xvfb has no compositor: a screenshot of the root shows each layered window's premultiplied
colours over black. Here each given X window's own pixels are read with XGetImage (a layered
window under Wine is a 32-bit ARGB window: blue, green, red, alpha, the colours already
multiplied by alpha), together with its place on the screen at that moment, and blended over
the background with out = colour + background x (255 - alpha) / 255. A window that is not
wholly on the screen cannot be read and is left out.

usage: DISPLAY=:N compose_layered.py BACKGROUND.ppm OUT.ppm XWINDOW_ID [...]
"""
import ctypes
import ctypes.util
import sys

xlib = ctypes.CDLL(ctypes.util.find_library('X11'))


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as they are read here.
    _fields_ = [('width', ctypes.c_int), ('height', ctypes.c_int), ('xoffset', ctypes.c_int),
                ('format', ctypes.c_int), ('data', ctypes.POINTER(ctypes.c_ubyte)),
                ('byte_order', ctypes.c_int), ('bitmap_unit', ctypes.c_int),
                ('bitmap_bit_order', ctypes.c_int), ('bitmap_pad', ctypes.c_int),
                ('depth', ctypes.c_int), ('bytes_per_line', ctypes.c_int),
                ('bits_per_pixel', ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [('x', ctypes.c_int), ('y', ctypes.c_int), ('width', ctypes.c_int),
                ('height', ctypes.c_int), ('border_width', ctypes.c_int), ('depth', ctypes.c_int),
                ('visual', ctypes.c_void_p), ('root', ctypes.c_ulong), ('class_', ctypes.c_int),
                ('bit_gravity', ctypes.c_int), ('win_gravity', ctypes.c_int),
                ('backing_store', ctypes.c_int), ('backing_planes', ctypes.c_ulong),
                ('backing_pixel', ctypes.c_ulong), ('save_under', ctypes.c_int),
                ('colormap', ctypes.c_ulong), ('map_installed', ctypes.c_int),
                ('map_state', ctypes.c_int), ('all_event_masks', ctypes.c_long),
                ('your_event_mask', ctypes.c_long), ('do_not_propagate_mask', ctypes.c_long),
                ('override_redirect', ctypes.c_int), ('screen', ctypes.c_void_p)]


ZPIXMAP = 2
ALL_PLANES = ctypes.c_ulong(-1 & 0xFFFFFFFFFFFFFFFF)
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
xlib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# An image that cannot be read (the window left the screen) is an X error; it only skips it.
ignore_errors = ERROR_HANDLER(lambda display, event: 0)
xlib.XSetErrorHandler(ignore_errors)


def read_ppm(path):
    with open(path, 'rb') as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    assert fields[0] == b'P6' and fields[3] == b'255', 'only 8-bit binary PPM'
    return int(fields[1]), int(fields[2]), bytearray(data[at + 1:])


def read_window(display, root, window):
    """The window's place on the screen and its BGRA rows, or None when it cannot be read."""
    attributes = XWindowAttributes()
    if not xlib.XGetWindowAttributes(display, window, ctypes.byref(attributes)) or attributes.depth != 32:
        return None
    left, top, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    xlib.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(left), ctypes.byref(top),
                               ctypes.byref(child))
    image = xlib.XGetImage(display, window, 0, 0, attributes.width, attributes.height, ALL_PLANES, ZPIXMAP)
    xlib.XSync(display, 0)
    if not image or image.contents.bits_per_pixel != 32:
        return None
    contents = image.contents
    rows = [bytes(contents.data[y * contents.bytes_per_line:y * contents.bytes_per_line + 4 * contents.width])
            for y in range(contents.height)]
    return left.value, top.value, rows


def main():
    width, height, canvas = read_ppm(sys.argv[1])
    display = xlib.XOpenDisplay(None)
    assert display, 'no X display (DISPLAY)'
    root = xlib.XDefaultRootWindow(display)
    for window_id in sys.argv[3:]:
        window = read_window(display, root, int(window_id, 0))
        if window is None:
            continue
        left, top, rows = window
        for y, row in enumerate(rows):
            for x in range(len(row) // 4):
                blue, green, red, alpha = row[4 * x:4 * x + 4]
                if alpha == 0 or not (0 <= left + x < width and 0 <= top + y < height):
                    continue
                at = 3 * ((top + y) * width + left + x)
                for channel, colour in enumerate((red, green, blue)):
                    canvas[at + channel] = min(255, colour + canvas[at + channel] * (255 - alpha) // 255)
    with open(sys.argv[2], 'wb') as f:
        f.write(b'P6\n%d %d\n255\n' % (width, height))
        f.write(canvas)


if __name__ == '__main__':
    main()
