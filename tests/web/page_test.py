#!/usr/bin/env python3
"""Plays the show's web page in headless Chromium and checks what it shows.

page_test.py BUILD [--full]

- Pictures: the page plays on a clock stepped per frame and holds at a frame inside a
  part; once the page reports that frame held, the screenshot's canvas, scaled down by its whole factor, must equal the
  recorder's frame of the same number exactly, and the held frames must differ.
- Keys: Page Down opens the menu; Escape ends the show; the page then offers to play
  again and a second show starts.
- Speed: on the real clock, the show clock follows the page's time and the page paces its
  frames at 60 a second: the quickest tenth of the intervals between frames (a loaded
  machine only makes frames later) is about 1000/60 ms; the frame rate is reported.

Chromium is driven over its DevTools pipe: each run waits for what the page reports, so a
slow start (a cold browser profile, a loaded machine) changes only how long it takes.
- No error reaches the page's console in any run, and the sound starts.

The short form (make test) checks three parts; --full (make web-test) all six.
"""
import base64
import fcntl
import functools
import http.server
import json
import os
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

FPS = 10
SCALE = 2
WIDTH, HEIGHT = 320, 240
# Frames held, each inside a part: splash, dot morph, plasma, curlicue, scroller, rotozoomer.
SHORT_HOLDS = [60, 150, 250]
FULL_HOLDS = SHORT_HOLDS + [400, 550, 750]
# Window sizes the layout is checked at: a full-HD screen, a laptop's, and one too narrow
# for the keys beside the picture.
LAYOUT_SIZES = [(1920, 1080), (1280, 720), (800, 600)]
# Every key the page's list must name.
KEYS = ['+', '=', '\u2212', 'Space', 'Return', 'Page Down', '\u2190', '\u2192', 'Delete',
        'Page Up', 'Escape', 'F1', 'Pause', 'F2', 'F3', 'F12', 'Tab']
LAYOUT = """(function () {
  var c = document.getElementById('screen').getBoundingClientRect();
  var k = document.getElementById('keys');
  var r = k.getBoundingClientRect();
  return { width: innerWidth, height: innerHeight, canvas: [c.left, c.top, c.width, c.height],
           keys: [r.left, r.top, r.right, r.bottom], text: k.innerText };
})()"""


def read_png(path):
    """Returns (width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG."""
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path + ' is not a PNG'
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, 'unexpected PNG format'
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    bpp = 3 if colour == 2 else 4
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if bpp == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
        prev = line
    return width, height, rows


def read_bmp(path):
    """Returns rows of RGB bytes, top row first, of the recorder's 24-bit BMP."""
    data = open(path, 'rb').read()
    offset, = struct.unpack('<I', data[10:14])
    width, height = struct.unpack('<ii', data[18:26])
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        src = height - 1 - y if height > 0 else y
        bgr = data[offset + src * stride:offset + src * stride + width * 3]
        rgb = bytearray(len(bgr))
        rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
        rows.append(bytes(rgb))
    return rows


def canvas_of(shot):
    """The canvas's picture in a screenshot (at the page's top left in test mode), scaled
    back down; None when a block of SCALE x SCALE screen pixels is not one colour."""
    width, height, rows = shot
    assert width >= WIDTH * SCALE and height >= HEIGHT * SCALE, 'screenshot too small'
    out = []
    for y in range(HEIGHT):
        block = rows[y * SCALE:(y + 1) * SCALE]
        line = bytearray()
        for x in range(WIDTH):
            px = {r[(x * SCALE + i) * 3:(x * SCALE + i) * 3 + 3] for r in block for i in range(SCALE)}
            if len(px) != 1:
                return None, (x, y)
            line += px.pop()
        out.append(bytes(line))
    return out, None


def first_difference(a, b):
    for y, (ra, rb) in enumerate(zip(a, b)):
        if ra != rb:
            x = next(i for i in range(len(ra)) if ra[i] != rb[i]) // 3
            return x, y, ra[x * 3:x * 3 + 3].hex(), rb[x * 3:x * 3 + 3].hex()
    return None


class Browser:
    """Headless Chromium driven over its DevTools pipe, so that a test waits for what the
    page reports (a frame held, a show ended) instead of for a span of virtual time: on a
    cold or loaded machine the page's start-up takes an unknown part of any such span."""

    def __init__(self, work):
        self.profile = tempfile.mkdtemp(dir=work)
        to_chrome, self.out = os.pipe()
        self.inp, from_chrome = os.pipe()

        def pipes_at_3_and_4():
            # DevTools reads commands from fd 3 and writes answers to fd 4.
            a = fcntl.fcntl(to_chrome, fcntl.F_DUPFD, 10)
            b = fcntl.fcntl(from_chrome, fcntl.F_DUPFD, 10)
            os.dup2(a, 3)
            os.dup2(b, 4)

        self.log = open(os.path.join(work, 'chromium.log'), 'w')
        self.proc = subprocess.Popen(
            ['chromium', '--headless=new', '--no-sandbox', '--disable-gpu',
             '--user-data-dir=' + self.profile, '--autoplay-policy=no-user-gesture-required',
             '--force-color-profile=srgb', '--hide-scrollbars', '--remote-debugging-pipe',
             'about:blank'],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
            preexec_fn=pipes_at_3_and_4, pass_fds=(3, 4))
        os.close(to_chrome)
        os.close(from_chrome)
        self.next_id, self.buffer, self.events = 0, b'', []

    def close(self):
        try:
            self.call('Browser.close')
        except (OSError, RuntimeError):
            pass
        try:
            self.proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self.out)
        os.close(self.inp)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, session=None, timeout=60, **params):
        """Sends one command and returns its result; events that arrive meanwhile are kept."""
        self.next_id += 1
        message = {'id': self.next_id, 'method': method, 'params': params}
        if session:
            message['sessionId'] = session
        os.write(self.out, json.dumps(message).encode() + b'\0')
        deadline = time.monotonic() + timeout
        while True:
            while b'\0' not in self.buffer:
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([self.inp], [], [], left)[0]:
                    raise RuntimeError('%s: no answer from Chromium in %d s' % (method, timeout))
                chunk = os.read(self.inp, 1 << 20)
                if not chunk:
                    raise RuntimeError('%s: Chromium closed its pipe' % method)
                self.buffer += chunk
            line, self.buffer = self.buffer.split(b'\0', 1)
            reply = json.loads(line)
            if reply.get('id') == self.next_id:
                if 'error' in reply:
                    raise RuntimeError('%s: %s' % (method, reply['error']))
                return reply['result']
            if 'method' in reply:
                self.events.append(reply)


class Page:
    def __init__(self, build, browser):
        self.page = os.path.join(build, 'web', 'index.html')
        self.browser = browser
        if not os.path.exists(self.page):
            sys.exit('web test: %s is missing (make web builds it)' % self.page)

    def open(self, query, done, timeout_s=120, shot=None, url=None, size=(700, 520), measure=None):
        """Loads the page (from a file, or from url) with the query and waits until
        done(reports) holds; returns the page's reports, its errors and the value of the
        expression measure evaluated then, with a PNG screenshot in shot if asked."""
        b = self.browser
        target = b.call('Target.createTarget', url='about:blank')['targetId']
        session = b.call('Target.attachToTarget', targetId=target, flatten=True)['sessionId']
        for domain in ('Page', 'Runtime', 'Log'):
            b.call(domain + '.enable', session)
        b.call('Emulation.setDeviceMetricsOverride', session, width=size[0], height=size[1],
               deviceScaleFactor=1, mobile=False)
        b.events = []
        b.call('Page.navigate', session,
               url='%s?%s&start=auto' % (url or 'file://' + self.page, query))
        read = "(document.getElementById('result') || {textContent: ''}).textContent"
        deadline, reports, errors = time.monotonic() + timeout_s, [], []
        while True:
            text = b.call('Runtime.evaluate', session, expression=read,
                          returnByValue=True)['result'].get('value', '')
            reports = [json.loads(line) for line in text.splitlines() if line]
            if done(reports):
                break
            if time.monotonic() > deadline:
                errors.append('the page did not get there in %d s' % timeout_s)
                break
            time.sleep(0.1)
        measured = None
        if measure:
            measured = b.call('Runtime.evaluate', session, expression=measure,
                              returnByValue=True)['result'].get('value')
        if shot:
            data = b.call('Page.captureScreenshot', session, format='png')['data']
            with open(shot, 'wb') as f:
                f.write(base64.b64decode(data))
        b.call('Target.closeTarget', targetId=target)

        errors += [r['error'] for r in reports if 'error' in r]
        # The program's standard output is its start-up line, once a show, and the browser
        # SDL's note that it keeps running at the show's end; anything else (such as the
        # sound failing to start) is a fault.
        expected = ('Hardware GP2X Library v1.01', 'SDL_Quit called (and ignored)')
        errors += ['standard output: ' + r['print'] for r in reports
                   if 'print' in r and r['print'] not in expected]
        # Anything that reached the page's console, at any level: the page writes nothing
        # there itself, so a message is a fault of the page (a missing file, a slow canvas
        # path the browser warns about, an error).
        for e in b.events:
            if e.get('sessionId') != session:
                continue
            p = e.get('params', {})
            if e['method'] == 'Runtime.consoleAPICalled':
                errors.append(p.get('type', '') + ': ' + ' '.join(
                    str(a.get('value', a.get('description', ''))) for a in p['args']))
            elif e['method'] == 'Runtime.exceptionThrown':
                d = p['exceptionDetails']
                errors.append(d.get('exception', {}).get('description', d.get('text', '')))
            elif e['method'] == 'Log.entryAdded' and p['entry'].get('level') != 'verbose':
                entry = p['entry']
                errors.append('%s: %s %s' % (entry.get('level'), entry.get('text', ''), entry.get('url', '')))
        return reports, errors, measured


def layout_faults(m):
    """What is wrong with the page's layout as measured: the picture not a whole multiple
    of 320 x 240 or not centred, the key list off the window (beyond one page down) or
    missing a key."""
    faults = []
    left, top, width, height = m['canvas']
    if width % 320 or width * 3 != height * 4:
        faults.append('the picture is %d x %d, not a whole multiple of 320 x 240' % (width, height))
    if abs(left + width / 2 - m['width'] / 2) > 1:
        faults.append('the picture is not centred: %d px from the left of %d' % (left, m['width']))
    kl, kt, kr, kb = m['keys']
    if kr > m['width'] or kl < 0:
        faults.append('the key list reaches past the window sideways (%d..%d)' % (kl, kr))
    if kt >= m['height'] or kb > 2 * m['height']:
        faults.append('the key list is more than a page down (%d..%d)' % (kt, kb))
    faults += ['the key list lacks %s' % k for k in KEYS if k not in m['text']]
    return faults


def serve(folder):
    """Serves the folder over HTTP on a free port of this machine; returns the server."""
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0),
                                             functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    build = os.path.abspath(sys.argv[1])
    holds = FULL_HOLDS if '--full' in sys.argv[2:] else SHORT_HOLDS
    work = tempfile.mkdtemp(prefix='web-test-', dir=build)
    failures = []
    browser = None
    try:
        frames_dir = os.path.join(work, 'frames')
        subprocess.run([os.path.join(build, 'vorlane_record'), '--out', frames_dir, '--fps',
                        str(FPS), '--seconds', str(max(holds) / FPS)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        browser = Browser(work)
        page = Page(build, browser)

        pictures = []
        for hold in holds:
            shot = os.path.join(work, 'hold_%d.png' % hold)
            reports, errors, _ = page.open('step=%d&hold=%d&scale=%d' % (FPS, hold, SCALE),
                                        lambda rs: any('held' in r or 'error' in r for r in rs),
                                        shot=shot)
            failures += ['frame %d: console: %s' % (hold, e) for e in errors]
            if errors:
                continue
            picture, blur = canvas_of(read_png(shot))
            if picture is None:
                failures.append('frame %d: the canvas is not a crisp %dx scaling (at %s)' % (hold, SCALE, blur))
                continue
            # The page counts presented frames from 1; the recorder's files from 0.
            expected = read_bmp(os.path.join(frames_dir, 'frame_%06d.bmp' % (hold - 1)))
            diff = first_difference(picture, expected)
            if diff:
                failures.append('frame %d (%.1f s): differs from the recorder at (%d, %d): page %s, recorder %s'
                                % ((hold, (hold - 1) / FPS) + diff))
            if any(picture == p for p in pictures):
                failures.append('frame %d: the same picture as an earlier part' % hold)
            pictures.append(picture)
            print('web test: frame %d (%.1f s) matches the recorder' % (hold, (hold - 1) / FPS)
                  if not diff else 'web test: frame %d differs' % hold)

        reports, errors, _ = page.open('step=%d&key=30&escape=60&scale=%d' % (FPS, SCALE),
                                    lambda rs: sum('ended' in r for r in rs) >= 2)
        failures += ['keys: console: %s' % e for e in errors]
        menus = [r['menu'] for r in reports if 'menu' in r]
        ends = [r for r in reports if 'ended' in r]
        if not menus or menus[0] != 1:
            failures.append('keys: Page Down did not open the menu (state %s)' % menus)
        if len(ends) != 2 or any(e['ended'] != 0 for e in ends):
            failures.append('keys: Escape and play again: expected two shows ending with 0, got %s' % ends)
        else:
            print('web test: Page Down opened the menu; Escape ended the show twice (play again)')

        reports, errors, _ = page.open('clock=8000&scale=%d' % SCALE,
                                       lambda rs: any('clock' in r for r in rs))
        failures += ['speed: console: %s' % e for e in errors]
        speed = [r for r in reports if 'clock' in r]
        if not speed:
            failures.append('speed: no report of the show clock')
        else:
            s = speed[0]
            # Real speed: the show clock follows the page's time (the clock starts after the
            # program's start-up, so it may lag by that much).
            if not 0 <= s['ms'] - s['clock'] <= 1000:
                failures.append('speed: show clock %d ms after %d ms of page time' % (s['clock'], s['ms']))
            # 60 frames a second is 16.7 ms a frame; 50 would be 20. A loaded machine makes
            # some frames late and the next ones early to catch up, so the quickest tenth
            # of the intervals bounds the pace from above only, and the count of frames
            # over the whole run bounds it from below.
            if not s.get('quickInterval', 0) <= 17.8:
                failures.append('speed: frames paced %s ms apart, not 1000/60' % s.get('quickInterval'))
            if s['frames'] > s['ms'] * 60 / 1000 + 2:
                failures.append('speed: %d frames in %d ms, more than 60 a second' % (s['frames'], s['ms']))
            print('web test: real clock: %d frames in %.2f s (%.1f frames a second, paced %.1f ms '
                  'apart), show clock %d ms' % (s['frames'], s['ms'] / 1000, s['frames'] * 1000 / s['ms'],
                                               s.get('quickInterval', 0), s['clock']))

        # As a visitor meets it: served over HTTP (the browser asks for an icon), not in
        # test mode, on the real clock, at each window size.
        server = serve(os.path.join(build, 'web'))
        try:
            url = 'http://127.0.0.1:%d/index.html' % server.server_address[1]
            for size in LAYOUT_SIZES:
                reports, errors, measured = page.open(
                    'clock=1500', lambda rs: any('clock' in r for r in rs), url=url, size=size,
                    measure=LAYOUT)
                faults = errors + (layout_faults(measured) if measured else ['nothing measured'])
                failures += ['layout %dx%d: %s' % (size + (f,)) for f in faults]
                if not faults:
                    print('web test: %dx%d: picture %dx%d centred, every key listed in view, '
                          'console empty' % (size + tuple(measured['canvas'][2:])))
        finally:
            server.shutdown()
    except RuntimeError as e:
        failures.append(str(e))
    finally:
        if browser:
            browser.close()
        shutil.rmtree(work, ignore_errors=True)

    for f in failures:
        print('web test: FAIL: ' + f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
