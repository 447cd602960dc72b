#!/usr/bin/env python3
"""The Windows program (BUILD/windows/vorlane) under Wine, checked for what it does.

  windows_test.py BUILD [--full | --measure]

Everything runs inside BUILD/windows/test: a Wine prefix of its own (made on first use),
its own X server (Xvfb, display chosen by the server), its own home, and for the sound a
PulseAudio server of its own on a private socket with a null sink. Nothing of the host's
windows, sound devices or files outside BUILD is used.

- the command line: --help prints the help with status 0, a bad argument status 2;
- the Windows form of the output-file writer on its own (safefile_test.exe);
- frames: for a stretch inside each part, the Linux program (BUILD/vorlane_desktop) and the
  Windows one both play paced by the same frame stream of vorlane_gp2x and stream their
  frames; the two streams must be identical byte for byte. The short form checks three
  parts for 1 s each, --full all six parts for 3 s each and a second each of NTSC and
  PAL TV output;
- a live run without a sound server: the fallback message, the window showing the
  picture (enlarged by the window's whole factor), a screenshot key that writes a whole
  BMP of the picture beside a file it must not replace, Escape ending with status 0;
- the window's close button, and Ctrl-C, ending a live run with status 0;
- the sound through DirectSound into the null sink, captured with parec, against the
  recorder's WAV of the same moments: the correlation of the two and their level;
- afterwards, that nothing appeared or changed where Wine and PulseAudio keep their files
  in the user's own home.
--measure prints the figures instead: start-up time to the first frame, and processor
time of the Windows program under Wine against the Linux program's in the same window.
"""
import math
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
from array import array

CAPTION = 'Vorlane by Kestrivon'
VK_ESCAPE, VK_F1, VK_S = 0x1B, 0x70, 0x53
# The captured sound must follow the recorder's closely: Wine's DirectSound mixer and the
# sound server resample it on the way, which costs a little of the highest frequencies.
# Wine plays libmikmod's DirectSound buffer (made with 3D control) 3 dB below the
# mixer's output.
MIN_CORRELATION = 0.95
# Share of the compared quarter seconds that must reach it: a late buffer on a busy
# machine shifts the playback and spoils the piece it falls in.
MIN_GOOD_SHARE = 0.5
LEVEL_DB = -3.0
LEVEL_TOLERANCE_DB = 1.0

failures = []


def fail(what):
    failures.append(what)
    print('windows-test: FAIL ' + what, file=sys.stderr)


def note(what):
    print('windows-test: ' + what)


def parts_table(src):
    """(name, start ms, end ms) of each part, from the show sheet."""
    rows = subprocess.run([os.path.join(src, 'scripts', 'show-sheet'), 'parts'], check=True,
                          capture_output=True, text=True).stdout.split('\n')
    return [(name, int(start), int(end)) for name, start, end in
            (row.split() for row in rows if row)]


def windows_path(path):
    return 'Z:' + os.path.abspath(path).replace('/', '\\')


class Wine:
    """Wine with a prefix, an X server and a home of the test's own."""

    def __init__(self, root, program):
        self.root = root
        self.program = program
        self.prefix = os.path.join(root, 'prefix')
        os.makedirs(os.path.join(root, 'home'), exist_ok=True)
        runtime = os.path.join(root, 'runtime')
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.chmod(runtime, 0o700)
        self.xvfb = None
        self.env = {
            'PATH': '/usr/bin:/bin',
            'HOME': os.path.join(root, 'home'),
            'XDG_RUNTIME_DIR': runtime,
            'XDG_CACHE_HOME': os.path.join(root, 'home', '.cache'),
            'XDG_CONFIG_HOME': os.path.join(root, 'home', '.config'),
            'WINEPREFIX': self.prefix,
            'WINEDEBUG': '-all',
            # No ALSA (the host's sound cards), no .NET or browser engine to install.
            'WINEDLLOVERRIDES': 'winealsa.drv=d;mscoree=d;mshtml=d',
            # No sound server unless a test starts one; never the host's, never autospawned.
            'PULSE_SERVER': 'unix:' + os.path.join(runtime, 'no-server'),
            'PULSE_CLIENTCONFIG': os.path.join(root, 'pulse-client.conf'),
        }
        with open(self.env['PULSE_CLIENTCONFIG'], 'w') as f:
            f.write('autospawn = no\n')

    def linux_env(self, **extra):
        """The environment of the test's Linux programs: the user's, with the test's own
        home and no sound server, so that what their sound libraries leave (PulseAudio's
        cookie) stays out of the user's home as Wine's does."""
        keep = ('HOME', 'XDG_RUNTIME_DIR', 'XDG_CACHE_HOME', 'XDG_CONFIG_HOME',
                'PULSE_SERVER', 'PULSE_CLIENTCONFIG')
        return dict(os.environ, **{k: self.env[k] for k in keep}, **extra)

    def start(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write_fd), '-screen', '0', '1024x768x24',
             '-nolisten', 'tcp'],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=self.env)
        os.close(write_fd)
        display = b''
        with os.fdopen(read_fd, 'rb') as f:
            while not display.endswith(b'\n'):
                chunk = f.read(1)
                if not chunk:
                    raise RuntimeError('Xvfb did not start')
                display += chunk
        self.env['DISPLAY'] = ':' + display.decode().strip()
        if not os.path.exists(os.path.join(self.prefix, 'system.reg')):
            note('making the Wine prefix (once)')
            self.run(['wineboot', '-i'], timeout=180)
            self.run(['wineserver', '-w'], timeout=60)
            # A crash ends the program with a status instead of opening a dialog.
            self.run(['wine', 'reg', 'add', 'HKCU\\Software\\Wine\\WineDbg', '/v',
                      'ShowCrashDialog', '/t', 'REG_DWORD', '/d', '0', '/f'], timeout=60)
        # One persistent server for every run of the test.
        subprocess.run(['wineserver', '-p'], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)

    def stop(self):
        subprocess.run(['wineserver', '-k'], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait(timeout=10)

    def run(self, argv, timeout, extra_env=None, cwd=None):
        """Runs a program to its end. Its output goes through files, not pipes: the
        services Wine starts on the way inherit them and outlive the program."""
        env = dict(self.env, **(extra_env or {}))
        with tempfile.TemporaryFile(dir=self.root) as out, \
                tempfile.TemporaryFile(dir=self.root) as err:
            p = subprocess.Popen(argv, env=env, cwd=cwd or self.root, stdout=out, stderr=err)
            try:
                status = p.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
                raise
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(argv, status, out.read(), err.read())

    def spawn(self, argv, extra_env=None, cwd=None, stdout=subprocess.DEVNULL,
              stderr=subprocess.DEVNULL):
        env = dict(self.env, **(extra_env or {}))
        return subprocess.Popen(argv, env=env, cwd=cwd or self.root, stdout=stdout,
                                stderr=stderr)

    def poke(self, *args):
        """winpoke on the program's window: its output, or None when it failed."""
        r = self.run(['wine', self.poke_exe] + list(args) + [CAPTION], timeout=60)
        return r.stdout.decode() if r.returncode == 0 else None


def check_command_line(wine):
    r = wine.run(['wine', wine.program, '--help'], timeout=60)
    out = r.stdout.decode(errors='replace')
    if r.returncode != 0 or 'Usage: vorlane_desktop' not in out or 'DirectSound' not in out:
        fail('--help: status %d, text %r' % (r.returncode, out[:200]))
    r = wine.run(['wine', wine.program, '--no-such-option'], timeout=60)
    err = r.stderr.decode(errors='replace')
    if r.returncode != 2 or "unknown option: '--no-such-option'" not in err:
        fail('a bad argument: status %d, message %r' % (r.returncode, err[:200]))
    note('command line: --help 0, a bad argument 2')


def check_file_writer(wine, work):
    run = os.path.join(work, 'files')
    os.makedirs(run)
    r = wine.run(['wine', windows_path(os.path.join(wine.tools, 'safefile_test.exe'))],
                 timeout=60, cwd=run)
    if r.returncode != 0 or b'passed' not in r.stdout:
        fail('the file writer: %s' % r.stderr.decode(errors='replace'))
    else:
        note('file writer: whole files, new files never replacing, nothing left behind')


def check_frames(build, wine, work, stretches):
    """Both desktop programs paced by the same handheld stream give the same frames."""
    for name, output, start_ms, seconds in stretches:
        start = '%.3f' % (start_ms / 1000)
        pace = os.path.join(work, 'pace.stream')
        linux = os.path.join(work, 'linux.stream')
        windows = os.path.join(work, 'windows.stream')
        env = wine.linux_env(VORLANE_SIM_OUTPUT=output, VORLANE_SIM_SCRIPT=str(seconds),
                             VORLANE_SIM_STREAM=pace)
        r = subprocess.run([os.path.join(build, 'vorlane_gp2x'), '--start', start], env=env,
                           capture_output=True, timeout=120)
        if r.returncode != 0:
            fail('%s: vorlane_gp2x status %d' % (name, r.returncode))
            continue
        env = wine.linux_env(SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy',
                             VORLANE_DESKTOP_PACE=pace, VORLANE_DESKTOP_STREAM=linux)
        r = subprocess.run([os.path.join(build, 'vorlane_desktop'), '--start', start],
                           env=env, capture_output=True, timeout=120)
        if r.returncode != 0:
            fail('%s: the Linux program: status %d' % (name, r.returncode))
            continue
        # The Windows program in its window (the paced run reads no keys).
        r = wine.run(['wine', wine.program, '--start', start], timeout=300,
                     extra_env={'VORLANE_DESKTOP_PACE': windows_path(pace),
                                'VORLANE_DESKTOP_STREAM': windows_path(windows)})
        if r.returncode != 0:
            fail('%s: the Windows program: status %d: %s' % (name, r.returncode,
                                                           r.stderr.decode(errors='replace')))
            continue
        frames = frame_count(linux)
        if frames < seconds * 50:
            fail('%s: only %d frames in %d s' % (name, frames, seconds))
        elif not same_file(linux, windows):
            fail('%s: the Windows program\'s frames differ from the Linux program\'s '
                 '(first at byte %d)' % (name, first_difference(linux, windows)))
        else:
            note('frames: %s from %s s on %s for %d s: identical (%.1f MB of frames)'
                 % (name, start, output.upper(), seconds, os.path.getsize(linux) / 1e6))
        for f in (pace, linux, windows):
            os.remove(f)


def frame_count(stream):
    # The whole stream over one frame's size is close enough for a floor on the count.
    return os.path.getsize(stream) // (320 * 240 * 3)


def same_file(a, b):
    return subprocess.run(['cmp', '-s', a, b]).returncode == 0


def first_difference(a, b):
    r = subprocess.run(['cmp', a, b], capture_output=True)
    m = re.search(rb'byte (\d+)', r.stdout)
    return int(m.group(1)) if m else -1


def read_bmp(path):
    """(width, height, rows of BGR bytes top first) of a whole 24-bit BMP, or None."""
    data = open(path, 'rb').read()
    if len(data) < 54 or data[:2] != b'BM':
        return None
    size, = struct.unpack_from('<I', data, 2)
    offset, = struct.unpack_from('<I', data, 10)
    w, h = struct.unpack_from('<ii', data, 18)
    bpp, = struct.unpack_from('<H', data, 28)
    pitch = (w * 3 + 3) & ~3
    if size != len(data) or bpp != 24 or offset + pitch * abs(h) > len(data):
        return None
    rows = [data[offset + y * pitch: offset + y * pitch + w * 3] for y in range(abs(h))]
    return w, abs(h), rows[::-1] if h > 0 else rows


def window_picture(wine, path):
    """The X server's screen (the window has no frame and sits at its corner) as a BMP."""
    r = subprocess.run(['import', '-display', wine.env['DISPLAY'], '-window', 'root',
                        'BMP3:' + path], capture_output=True, timeout=60)
    return read_bmp(path) if r.returncode == 0 else None


def check_live_run(wine, work):
    """No sound server: the fallback message, the window, a screenshot, Escape."""
    run = os.path.join(work, 'live')
    os.makedirs(run)
    # A screenshot never replaces a file: the first name is taken.
    taken = os.path.join(run, 'vorlane_shot_0001.bmp')
    with open(taken, 'wb') as f:
        f.write(b'not a screenshot')
    out, err = open(os.path.join(run, 'out'), 'wb'), open(os.path.join(run, 'err'), 'wb')
    p = wine.spawn(['wine', wine.program, '--start', '25'], cwd=run, stdout=out, stderr=err)
    try:
        if wine.poke('wait') is None:
            fail('live run: no window')
            return
        time.sleep(1)
        # Frozen, so the screenshot and the window show the same frame.
        wine.poke('key', '%d,%d' % (VK_F1, VK_S))
        time.sleep(1)
        where = [int(v) for v in (wine.poke('where') or '0 0 0 0').split()]
        screen = window_picture(wine, os.path.join(work, 'screen.bmp'))
        wine.poke('key', str(VK_ESCAPE))
        status = p.wait(timeout=30)
    finally:
        if p.poll() is None:
            p.kill()
        out.close()
        err.close()
    stderr = open(os.path.join(run, 'err'), 'rb').read().decode(errors='replace')
    if status != 0:
        fail('live run: Escape gave status %d: %s' % (status, stderr))
    if 'vorlane: no sound device (' not in stderr or 'playing without sound' not in stderr:
        fail('live run: no fallback message without a sound server: %r' % stderr)
    if open(taken, 'rb').read() != b'not a screenshot':
        fail('screenshot: the file already there was replaced')
    shot = read_bmp(os.path.join(run, 'vorlane_shot_0002.bmp')) \
        if os.path.exists(os.path.join(run, 'vorlane_shot_0002.bmp')) else None
    leftovers = [n for n in os.listdir(run) if n not in
                 ('out', 'err', 'vorlane_shot_0001.bmp', 'vorlane_shot_0002.bmp')]
    if not shot or shot[:2] != (320, 240):
        fail('screenshot: no whole 320 x 240 BMP as vorlane_shot_0002.bmp (%s)'
             % sorted(os.listdir(run)))
    elif leftovers:
        fail('screenshot: files left beside it: %s' % leftovers)
    elif len(set(shot[2])) < 8:
        fail('screenshot: no picture in it')
    elif not screen:
        fail('window: the screen could not be read')
    else:
        x, y, cw, ch = where
        scale = cw // 320
        if cw != 320 * scale or ch != 240 * scale or scale < 2:
            fail('window: %d x %d, not a whole multiple (2 or more) of 320 x 240 on a '
                 '1024 x 768 screen' % (cw, ch))
        elif not window_shows(screen, x, y, scale, shot):
            fail('window: does not show the screenshot\'s picture at %dx' % scale)
        else:
            note('live run: fallback message, window at %dx the picture, screenshot whole '
                 'and equal to the window, Escape 0' % scale)


def window_shows(screen, x0, y0, k, shot):
    """Whether the screen shows the shot's picture at (x0, y0), each pixel k x k."""
    sw, sh, srows = screen
    w, h, rows = shot
    if x0 < 0 or y0 < 0 or x0 + w * k > sw or y0 + h * k > sh:
        return False
    for y in range(h):
        enlarged = b''.join(rows[y][x * 3:x * 3 + 3] * k for x in range(w))
        for dy in range(k):
            if srows[y0 + y * k + dy][x0 * 3:(x0 + w * k) * 3] != enlarged:
                return False
    return True


def check_quit_requests(wine, work):
    """The window's close button, and Ctrl-C (SIGINT to wine is a CTRL_C_EVENT), end a
    live run with status 0."""
    for name, request in (('close button', lambda p: wine.poke('close')),
                          ('Ctrl-C', lambda p: p.send_signal(signal.SIGINT))):
        run = os.path.join(work, name.replace(' ', '-'))
        os.makedirs(run)
        p = wine.spawn(['wine', wine.program], cwd=run)
        try:
            if wine.poke('wait') is None:
                fail('%s: no window' % name)
                continue
            time.sleep(1)
            request(p)
            status = p.wait(timeout=30)
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()
        if status != 0:
            fail('%s: status %d' % (name, status))
        else:
            note('%s: status 0' % name)


class PulseServer:
    """A PulseAudio server of the test's own: a null sink on a private socket."""

    def __init__(self, root):
        self.dir = os.path.join(root, 'pulse')
        shutil.rmtree(self.dir, ignore_errors=True)
        rt = os.path.join(self.dir, 'rt')
        os.makedirs(os.path.join(self.dir, 'home'))
        os.makedirs(rt, mode=0o700)
        self.socket = os.path.join(rt, 'pulse', 'native')
        self.env = dict(PATH='/usr/bin:/bin', HOME=os.path.join(self.dir, 'home'),
                        XDG_RUNTIME_DIR=rt, PULSE_RUNTIME_PATH=os.path.join(rt, 'pulse'))
        self.process = subprocess.Popen(
            ['pulseaudio', '--daemonize=no', '--exit-idle-time=-1', '-n',
             '--load=module-null-sink sink_name=cap', '--load=module-native-protocol-unix',
             '--log-target=stderr'],
            env=self.env, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.dir, 'server.log'), 'wb'))
        for _ in range(100):
            if os.path.exists(self.socket):
                return
            time.sleep(0.1)
        raise RuntimeError('the PulseAudio server did not start')

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def mono(path):
    """(rate, samples as floats, the two channels averaged) of a 16-bit PCM WAV file."""
    data = open(path, 'rb').read()
    pos, rate, channels = 12, 0, 0
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack_from('<I', data, pos + 4)[0]
        if tag == b'fmt ':
            channels, rate = struct.unpack_from('<HI', data, pos + 10)
        if tag == b'data':
            # A capture stopped by a signal may not have its size filled in.
            body = data[pos + 8:]
            body = body[:len(body) - len(body) % (2 * channels)]
            s = array('h', body)
            if channels == 1:
                return rate, [float(v) for v in s]
            return rate, [(s[i] + s[i + 1]) / 2.0 for i in range(0, len(s) - 1, channels)]
        pos += 8 + size + (size & 1)
    raise ValueError('%s: no sound data' % path)


def correlation(a, b):
    n = min(len(a), len(b))
    ma, mb = sum(a[:n]) / n, sum(b[:n]) / n
    sab = saa = sbb = 0.0
    for x, y in zip(a[:n], b[:n]):
        x -= ma
        y -= mb
        sab += x * y
        saa += x * x
        sbb += y * y
    return sab / (saa * sbb) ** 0.5 if saa > 0 and sbb > 0 else 0.0


def rms(a):
    return (sum(x * x for x in a) / len(a)) ** 0.5 if a else 0.0


def envelope(a, block):
    return [rms(a[i:i + block]) for i in range(0, len(a) - block + 1, block)]


def align(reference, capture, rate):
    """Where in the capture the reference starts: first by the loudness of 5 ms blocks,
    then to the sample by the waveform."""
    block = rate // 200
    er, ec = envelope(reference, block), envelope(capture, block)
    best, best_lag = -2.0, 0
    for lag in range(0, len(ec) - len(er) + 1):
        c = correlation(er, ec[lag:lag + len(er)])
        if c > best:
            best, best_lag = c, lag
    coarse = best_lag * block
    piece = reference[:rate // 4]
    best, best_lag = -2.0, coarse
    for lag in range(max(0, coarse - 2 * block), coarse + 2 * block + 1):
        c = correlation(piece, capture[lag:lag + len(piece)])
        if c > best:
            best, best_lag = c, lag
    return best_lag


def check_sound(build, wine, work, start_s):
    """DirectSound into a private null sink against the recorder's WAV of the same span."""
    recording = os.path.join(work, 'recording')
    r = subprocess.run([os.path.join(build, 'vorlane_record'), '-o', recording, '--start',
                        str(start_s), '--fps', '60'], capture_output=True, timeout=300,
                       env=wine.linux_env(SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy'))
    if r.returncode != 0:
        fail('sound: the recorder failed: %s' % r.stderr.decode(errors='replace')[-300:])
        return
    pulse = PulseServer(wine.root)
    capture = os.path.join(work, 'capture.wav')
    server = {'PULSE_SERVER': 'unix:' + pulse.socket}
    try:
        parec = subprocess.Popen(
            ['parec', '-d', 'cap.monitor', '--latency-msec=20', '--format=s16le',
             '--rate=22050', '--channels=2', '--file-format=wav', capture],
            env=dict(pulse.env, **server, PULSE_CLIENTCONFIG=wine.env['PULSE_CLIENTCONFIG']),
            stderr=subprocess.DEVNULL)
        # The capture needs a moment before the sound starts, or its start is lost.
        time.sleep(2)
        run = os.path.join(work, 'sound')
        os.makedirs(run)
        r = wine.run(['wine', wine.program, '--start', str(start_s)], timeout=120,
                     extra_env=server, cwd=run)
        time.sleep(0.5)
        parec.send_signal(signal.SIGINT)
        parec.wait(timeout=10)
    finally:
        pulse.stop()
    stderr = r.stderr.decode(errors='replace')
    if r.returncode != 0 or 'no sound device' in stderr:
        fail('sound: status %d: %s' % (r.returncode, stderr))
        return
    rate, ref = mono(os.path.join(recording, 'vorlane.wav'))
    crate, cap = mono(capture)
    if crate != rate:
        fail('sound: captured at %d Hz, recorded at %d Hz' % (crate, rate))
        return
    # The span the show surely played in full: after its first half second, before its end.
    ref = ref[rate // 2: len(ref) - rate // 2]
    if rms(cap) < 100:
        fail('sound: nothing was captured (level %.1f)' % rms(cap))
        return
    lag = align(ref, cap, rate)
    if lag + len(ref) > len(cap) + rate // 10:
        fail('sound: the capture holds only %.2f s after the show\'s sound started'
             % ((len(cap) - lag) / rate))
        return
    segments, shift_at = compare_segments(ref, cap, lag, rate)
    shifts = len(shift_at)
    good = sum(1 for c in segments if c >= MIN_CORRELATION)
    # A piece below the bar is excused only where the playback shifted: in it, or in the
    # piece before, where the late buffer fell.
    unexcused = [i for i, c in enumerate(segments)
                 if c < MIN_CORRELATION and i not in shift_at and i + 1 not in shift_at]
    got = cap[lag:lag + len(ref)]
    level = 20 * math.log10(rms(got) / rms(ref))
    summary = ('%.2f s in %d pieces of 0.25 s: %d with correlation %.2f or more (median '
               '%.3f, lowest %.3f), %d shift(s) of the playback, level %+.2f dB'
               % (len(ref) / rate, len(segments), good, MIN_CORRELATION,
                  sorted(segments)[len(segments) // 2], min(segments), shifts, level))
    if (unexcused or good < len(segments) * MIN_GOOD_SHARE or
            abs(level - LEVEL_DB) > LEVEL_TOLERANCE_DB):
        fail('sound: %s (needs every piece but those at a shift, at least %d %% of them, '
             'and a level of %+.1f dB within %.1f dB)'
             % (summary, 100 * MIN_GOOD_SHARE, LEVEL_DB, LEVEL_TOLERANCE_DB))
    else:
        note('sound through DirectSound: ' + summary)


def compare_segments(ref, cap, lag, rate):
    """Correlations of the reference's quarter seconds with the capture, each found near
    where the one before it was: a late buffer on a busy machine shifts the rest of the
    playback a little, which must not count as different sound. Returns the correlations
    and the pieces at which the playback had shifted."""
    seg, reach = rate // 4, rate // 50
    result, shifts = [], []
    for i in range(0, len(ref) - seg + 1, seg):
        piece = ref[i:i + seg // 4]
        best, best_lag = -2.0, lag
        for step, span in ((8, reach), (1, 8)):
            centre = best_lag
            for L in range(max(0, centre - span), centre + span + 1, step):
                c = correlation(piece, cap[L + i:L + i + len(piece)])
                if c > best:
                    best, best_lag = c, L
        if best_lag != lag:
            shifts.append(len(result))
            lag = best_lag
        result.append(correlation(ref[i:i + seg], cap[lag + i:lag + i + seg]))
    return result, shifts


def cpu_seconds(pid):
    """Processor time (user and system) a process has used so far."""
    fields = open('/proc/%d/stat' % pid).read().rsplit(')', 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')


def wine_cpu_seconds(wine, but):
    """Processor time of Wine's own processes of the prefix (its server and services),
    leaving out the process but."""
    total = 0.0
    for pid in os.listdir('/proc'):
        if not pid.isdigit() or int(pid) == but:
            continue
        try:
            env = open('/proc/%s/environ' % pid, 'rb').read().split(b'\0')
            if ('WINEPREFIX=' + wine.prefix).encode() in env:
                total += cpu_seconds(int(pid))
        except OSError:
            pass
    return total


def first_frame_seconds(wine, work, cold):
    """Seconds from starting the program to its first frame in its frame stream."""
    if cold:
        subprocess.run(['wineserver', '-k'], env=wine.env, capture_output=True, timeout=30)
        time.sleep(3)
    stream = os.path.join(work, 'first.stream')
    t0 = time.monotonic()
    p = wine.spawn(['wine', wine.program],
                   extra_env={'VORLANE_DESKTOP_STREAM': windows_path(stream)})
    try:
        while time.monotonic() - t0 < 60:
            if os.path.exists(stream) and os.path.getsize(stream) > 320 * 240 * 3:
                return time.monotonic() - t0
            time.sleep(0.01)
        return float('nan')
    finally:
        wine.poke('close')
        p.wait(timeout=30)
        os.remove(stream)
        if cold:
            subprocess.run(['wineserver', '-p'], env=wine.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30)


def measure(build, wine, work, seconds=10):
    """The figures: start-up to the first frame, and processor time per second of show
    of the Windows program under Wine and of the Linux program, both in a window of the
    same size on the same X server, without sound output."""
    for cold in (True, False):
        note('start-up to the first frame under Wine (%s): %.2f s' % (
            'no Wine server running' if cold else 'Wine server running',
            first_frame_seconds(wine, work, cold)))
    runs = (('Windows program under Wine', ['wine', wine.program, '--start', '25'], {}),
            ('Linux program', [os.path.join(build, 'vorlane_desktop'), '--start', '25'],
             {'SDL_AUDIODRIVER': 'dummy'}))
    for name, argv, env in runs:
        p = wine.spawn(argv, extra_env=env)
        wine.poke('wait')
        time.sleep(1)
        c0, s0 = cpu_seconds(p.pid), wine_cpu_seconds(wine, p.pid)
        time.sleep(seconds)
        c1, s1 = cpu_seconds(p.pid), wine_cpu_seconds(wine, p.pid)
        p.send_signal(signal.SIGINT)
        p.wait(timeout=30)
        extra = (' and Wine\'s server and services %.1f %%' % (100 * (s1 - s0) / seconds)
                 if 'Wine' in name else '')
        note('%s, 640 x 480 window: %.1f %% of one core%s' % (
            name, 100 * (c1 - c0) / seconds, extra))


def host_state():
    """What Wine and PulseAudio would make in the user's own home, had the test let them."""
    home = os.path.expanduser('~')
    state = {}
    for name in ('.wine', '.config/pulse', '.pulse-cookie', '.cache/wine',
                 '.local/share/wineprefixes'):
        path = os.path.join(home, name)
        state[path] = os.stat(path).st_mtime_ns if os.path.exists(path) else None
    return state


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[1])
    full = '--full' in sys.argv[2:]
    src = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    root = os.path.join(build, 'windows', 'test')
    os.makedirs(root, exist_ok=True)
    program = windows_path(os.path.join(build, 'windows', 'vorlane', 'vorlane_desktop.exe'))
    wine = Wine(root, program)
    wine.tools = os.path.join(build, 'windows')
    wine.poke_exe = windows_path(os.path.join(wine.tools, 'winpoke.exe'))
    work = tempfile.mkdtemp(prefix='run-', dir=root)
    parts = parts_table(src)
    if len(parts) != 6:
        fail('the parts table has %d parts' % len(parts))
        return 1
    # A second into each part, so that no frame of the stretch belongs to a neighbour.
    seconds = 3 if full else 1
    chosen = parts if full else [parts[0], parts[3], parts[5]]
    stretches = [(name, 'lcd', start + 1000, seconds) for name, start, _ in chosen]
    if full:
        # The TV outputs' larger pictures, shown at their own size on this screen.
        stretches += [(parts[4][0], tv, parts[4][1] + 1000, 1) for tv in ('ntsc', 'pal')]
    before = host_state()
    try:
        wine.start()
        if '--measure' in sys.argv[2:]:
            measure(build, wine, work)
            return 0
        check_command_line(wine)
        check_file_writer(wine, work)
        check_frames(build, wine, work, stretches)
        check_live_run(wine, work)
        check_quit_requests(wine, work)
        # The show's last seconds: it ends by itself.
        check_sound(build, wine, work, (parts[5][2] - 5000) / 1000)
    finally:
        wine.stop()
        changed = [p for p, t in host_state().items() if before[p] != t]
        if changed:
            fail('the host\'s own files were touched: %s' % ', '.join(changed))
        if not failures:
            shutil.rmtree(work, ignore_errors=True)
    if failures:
        print('windows-test: %d failed; the runs are in %s' % (len(failures), work),
              file=sys.stderr)
        return 1
    note('passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
