#!/usr/bin/env python3
"""Plays the desktop sounds into a private PulseAudio null sink and checks the
recording of its monitor: every alarm and chime is heard from its beginning, a
chime is heard over a ringing alarm, the alarm loops until it is stopped and is
silent after the stop, and the silent warm-up is silent.

    test_sounds_heard.py SOUND_DRIVER SOUNDS_DIR
    test_sounds_heard.py --restored-flip EMBERLORD E2E_DIR

The second form runs the real program: a chicken grilled to FLIP, the program
SIGKILLed and started again; the FLIP that came back must be silent under the
title screen and heard once the title is left.

The PulseAudio daemon is this test's own: its runtime folder, socket, cookie and
state live in a temporary folder, clients are told never to autospawn, and the
daemon is stopped at the end, so it never touches a user's session and never
clashes with another test running at the same time.
"""
import array
import ctypes
import math
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

RATE = 16000  # the recording's rate: enough for every tone the checks look at
FRAME = 320  # 20 ms analysis frames
HOP = 160  # every 10 ms

# Tones of the two assets (tools/make_sounds.py). The alarm's double beeps are
# E6 then A6; the chime starts on C5 and reaches G5 0.22 s later. Neither sound
# has a partial near the other's bands at the moments they are compared.
ALARM_E6, ALARM_A6 = 1318.5, 1760.0
CHIME_C5, CHIME_G5 = 523.25, 783.99

HEARD = 0.02  # amplitude (full scale 1) above which a tone counts as heard
# The tones themselves come out at about 0.2 (chime) and 0.8 (alarm); a
# tone's onset smears up to about 0.03 into its neighbours' bands.
STRAY = 0.1  # a tone of a later part of a sound at its start stays below this
SILENT = 0.004  # amplitude a silent stretch stays below
LATENCY = 0.25  # how late a sound may start after its play, generously
STOP_TAIL = 0.12  # sound still in flight when a stop is made
ROUNDS = 20


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def _die_with_parent():
    # PR_SET_PDEATHSIG: should this script be killed (a ctest timeout), the
    # daemon and the recorder go with it instead of living on.
    ctypes.CDLL(None).prctl(1, 15)


def spawn(args, **kwargs):
    return subprocess.Popen(args, preexec_fn=_die_with_parent, **kwargs)


def end(proc):
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


class PulseServer:
    """A private PulseAudio daemon with one null sink and a unix socket."""

    def __init__(self, tmp):
        self.dir = os.path.join(tmp, "pulse")
        os.makedirs(self.dir, mode=0o700)
        self.sink = f"ember_test_{os.getpid()}"
        socket = os.path.join(self.dir, "native")
        with open(os.path.join(self.dir, "default.pa"), "w") as f:
            f.write(f"load-module module-null-sink sink_name={self.sink} rate=44100\n"
                    f"load-module module-native-protocol-unix auth-anonymous=1 socket={socket}\n"
                    f"set-default-sink {self.sink}\n")
        client_conf = os.path.join(self.dir, "client.conf")
        with open(client_conf, "w") as f:
            f.write("autospawn = no\n")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.dir, HOME=self.dir, LANGUAGE="en",
                        PULSE_RUNTIME_PATH=os.path.join(self.dir, "runtime"),
                        PULSE_STATE_PATH=os.path.join(self.dir, "state"),
                        PULSE_CLIENTCONFIG=client_conf, PULSE_SERVER=f"unix:{socket}")
        self.env.pop("PULSE_SINK", None)
        self.env.pop("PULSE_SOURCE", None)
        if not shutil.which("pulseaudio") or not shutil.which("parec"):
            fail("pulseaudio and parec are needed (scripts/deps.sh --test installs them)")
        self.log = open(os.path.join(tmp, "pulseaudio.log"), "w")
        self.proc = spawn(
            ["pulseaudio", "--daemonize=no", "-n", "-F", os.path.join(self.dir, "default.pa"),
             "--exit-idle-time=-1", "--use-pid-file=no", "--system=no", "--disable-shm=yes",
             "--log-target=stderr"],
            env=self.env, stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 15
        while True:
            if self.proc.poll() is not None:
                fail(f"PulseAudio exited with {self.proc.returncode} at start:\n{self.log_text()}")
            ok = subprocess.run(["pactl", "info"], env=self.env, capture_output=True,
                                timeout=5).returncode == 0
            if ok:
                break
            if time.monotonic() > deadline:
                self.stop()
                fail(f"PulseAudio did not answer within 15 s:\n{self.log_text()}")
            time.sleep(0.1)

    def log_text(self):
        self.log.flush()
        with open(self.log.name) as f:
            return f.read()

    def stop(self):
        end(self.proc)


class Recorder:
    """parec of the null sink's monitor, mono s16le at RATE, with the arrival
    time of every chunk so that a sample index can be turned into a time."""

    def __init__(self, server, tmp):
        self.log = os.path.join(tmp, "parec.log")
        with open(self.log, "w") as log:
            self.proc = spawn(
                ["parec", f"--device={server.sink}.monitor", "--format=s16le", f"--rate={RATE}",
                 "--channels=1", "--latency-msec=10", "--raw"],
                env=server.env, stdout=subprocess.PIPE, stderr=log)
        self.data = bytearray()
        self.start = math.inf  # CLOCK_MONOTONIC time of the first sample
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        fd = self.proc.stdout.fileno()
        while True:
            chunk = os.read(fd, 65536)
            now = time.monotonic()
            if not chunk:
                return
            self.data += chunk
            # A chunk arrives after its last sample was captured, so the
            # earliest estimate over all chunks is the closest to the truth.
            # The first second is left out: parec may start with a burst of
            # samples captured before it connected.
            if len(self.data) > 2 * RATE:
                self.start = min(self.start, now - len(self.data) / (2 * RATE))

    def wait_for_audio(self, seconds):
        deadline = time.monotonic() + seconds
        while len(self.data) < RATE * 2 // 5:  # 200 ms
            if self.proc.poll() is not None or time.monotonic() > deadline:
                end(self.proc)
                with open(self.log) as log:
                    fail(f"parec delivered no recording within {seconds} s: {log.read()}")
            time.sleep(0.02)

    def stop(self):
        end(self.proc)
        self.thread.join(timeout=10)
        samples = array.array("h")
        samples.frombytes(bytes(self.data[: len(self.data) // 2 * 2]))
        return samples


class Analysis:
    """Tone amplitudes of the recording in 20 ms frames, computed on demand."""

    def __init__(self, samples, start):
        self.samples = samples
        self.start = start
        self.window = [0.5 - 0.5 * math.cos(2 * math.pi * i / FRAME) for i in range(FRAME)]
        self.cache = {}

    def _tone(self, frame, freq):
        key = (frame, freq)
        if key not in self.cache:
            s0 = frame * HOP
            x = self.samples[s0:s0 + FRAME]
            if len(x) < FRAME:
                return 0.0
            w = 2 * math.pi * freq / RATE
            c = 2 * math.cos(w)
            q1 = q2 = 0.0
            for v, h in zip(x, self.window):
                q1, q2 = v * h + c * q1 - q2, q1
            power = q1 * q1 + q2 * q2 - c * q1 * q2
            # Amplitude of a sine of that frequency (the Hann window halves it).
            self.cache[key] = 4 * math.sqrt(max(power, 0)) / FRAME / 32768
        return self.cache[key]

    def frames(self, t0, t1):
        """Frames lying wholly within [t0, t1] (monotonic seconds)."""
        first = math.ceil((t0 - self.start) * RATE / HOP)
        last = math.floor(((t1 - self.start) * RATE - FRAME) / HOP)
        return range(max(first, 0), last + 1)

    def time(self, frame):
        return self.start + (frame * HOP + FRAME / 2) / RATE

    def loudest(self, t0, t1, freqs):
        return max((self._tone(f, q) for f in self.frames(t0, t1) for q in freqs), default=0.0)

    def onset(self, at, freq):
        """The middle of the first frame after a play at time at where freq
        rises to be heard, or None: it must be heard and stand well above what
        was sounding just before (the tail of the previous chime, say)."""
        before = self.loudest(at - 0.1, at - 0.03, [freq])
        for f in self.frames(at - 0.05, at + LATENCY + 0.1):
            if self._tone(f, freq) > max(HEARD, 3 * before):
                return self.time(f)
        return None

    def rms(self, t0, t1):
        fs = self.frames(t0, t1)
        if not fs:
            return 0.0
        s0, s1 = fs[0] * HOP, fs[-1] * HOP + FRAME
        return math.sqrt(sum(v * v for v in self.samples[s0:s1]) / (s1 - s0)) / 32768


class Schedule:
    """What the driver plays, as (seconds, sound, action, args) lines, and what
    the recording must show, as checks that refer to actions by index so that
    they are judged against the times the actions really ran."""

    def __init__(self):
        self.actions, self.checks = [], []

    def add(self, at, sound, action, args=""):
        self.actions.append((at, sound, action, args))
        return len(self.actions) - 1

    def check(self, kind, label, *actions):
        self.checks.append((kind, label, actions))

    def length(self):
        return max(at for at, *_ in self.actions)


def build_schedule():
    """Rounds alternate: one plays the alarm, stops it during its second beep
    and plays the chime once it is quiet; the next plays the chime while the
    alarm rings, lets the alarm loop once and stops it. The last round lets the
    alarm ring through four loops. Before the rounds both sounds are warmed up
    at volume 0, raised and stopped, as the app's start-up does."""
    s = Schedule()
    warm = [s.add(0.5, sound, "play", "0 0") for sound in ("Alarm", "Done")]
    for sound in ("Alarm", "Done"):
        s.add(0.8, sound, "volume", "1")
        s.add(0.8, sound, "stop")
    t = 1.7
    s.check("silent", "warm-up", warm[0], s.add(t, "Alarm", "play", "999 1"))
    for n in range(ROUNDS):
        label = f"round {n + 1}"
        alarm = len(s.actions) - 1  # the alarm's play, added at the end of the last round
        if n % 2 == 0:
            stop = s.add(t + 0.27, "Alarm", "stop")
            chime = s.add(t + 0.6, "Done", "play", "0 1")
            s.check("chime", label + " (alone)", chime)
            t += 1.1
        else:
            # The handle of the previous alarm, stopped long ago, must not stop this one.
            s.add(t + 0.01, "Alarm", "stop-replaced")
            chime = s.add(t + 0.15, "Done", "play", "0 1")
            s.check("chime", label + " (over the alarm)", chime)
            stop = s.add(t + (4.27 if n == ROUNDS - 1 else 1.27), "Alarm", "stop")
            t = s.actions[stop][0] + 0.33
        s.check("alarm", label, alarm, stop)
        if n + 1 < ROUNDS:
            following = s.add(t, "Alarm", "play", "999 1")
        else:
            # As the app does on leaving the title screen after the warm-up:
            # the chime's playback has ended, so this changes nothing.
            following = s.add(t, "Done", "volume", "1")
        s.check("stopped", label, stop, chime if n % 2 == 0 else following)
    return s


# What each sound must show from its beginning: its first tone alone at the
# start, and a later tone that joins at a known moment.
SOUNDS = {
    "alarm": dict(first=ALARM_E6, later=ALARM_A6, alone=0.1, joins=(0.15, 0.24),
                  start="its first beep", missing="its second beep"),
    "chime": dict(first=CHIME_C5, later=CHIME_G5, alone=0.12, joins=(0.25, 0.4),
                  start="its first note", missing="its third note"),
}


def run_checks(analysis, schedule, times):
    problems, latencies = [], []

    def expect(ok, message):
        if not ok:
            problems.append(message)

    for kind, label, refs in schedule.checks:
        at, until = times[refs[0]], times[refs[-1]]
        if kind in SOUNDS:
            sound = SOUNDS[kind]
            onset = analysis.onset(at, sound["first"])
            if onset is None or onset - at > LATENCY:
                expect(False, f"{label}: {kind} not heard within {LATENCY} s of its play")
                continue
            latencies.append(onset - at)
            begin = onset - 0.01
            expect(analysis.loudest(begin, begin + sound["alone"], [sound["later"]]) < STRAY,
                   f"{label}: the {kind} did not start with {sound['start']}")
            joins = sound["joins"]
            expect(analysis.loudest(begin + joins[0], begin + joins[1], [sound["later"]]) > HEARD,
                   f"{label}: {sound['missing']} of the {kind} is missing")
        if kind == "alarm":
            # Every loop whose first beep begins before the stop is heard.
            k = 1
            while begin + k + 0.1 < until:
                expect(analysis.loudest(begin + k, begin + k + 0.1, [ALARM_E6]) > HEARD,
                       f"{label}: loop {k + 1} of the alarm is missing (it must ring until stopped)")
                k += 1
        elif kind == "stopped":
            # Only the alarm's tones are looked at, as a chime may follow.
            quiet = analysis.loudest(at + STOP_TAIL, until, [ALARM_E6, ALARM_A6])
            expect(quiet < SILENT, f"{label}: the alarm is still heard after its stop ({quiet:.3f})")
        elif kind == "silent":
            level = analysis.rms(at, until)
            expect(level < SILENT, f"{label}: sound heard ({level:.4f}) where it must be silent")
    return problems, latencies


def restored_flip(app_binary, e2e_dir):
    sys.path.insert(0, e2e_dir)
    from harness import App  # noqa: E402 (the end-to-end tests' driver)

    tmp = tempfile.mkdtemp(prefix="emberlord-audio-")
    data = os.path.join(tmp, "data")
    server = PulseServer(tmp)
    recorder = None
    pulse_env = {k: v for k, v in server.env.items() if k.startswith("PULSE_")}
    try:
        recorder = Recorder(server, tmp)
        recorder.wait_for_audio(10)
        with App(app_binary, time_scale=20, data_dir=data, extra_env=pulse_env) as app:
            app.click("titleScreen_mc/startGrillingBTN")
            app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
            app.place(1, "chickenBTN", "chooseChickenOption_mc", "chickenBoneInBTN")  # 62 s
            app.click("chickenbonein1")
            app.wait_for(lambda s: s["grillBannerText1"]["text"] == "FLIP", timeout=30, what="FLIP")
            app.proc.kill()
            app.proc.wait(10)
        time.sleep(1)
        with App(app_binary, time_scale=20, data_dir=data, extra_env=pulse_env) as app:
            scene = app.dump()
            if scene["grillBannerText1"]["text"] != "FLIP":
                fail(f"the restarted program shows {scene['grillBannerText1']['text']!r}, not FLIP")
            back = time.monotonic()
            time.sleep(1.5)
            left = time.monotonic()
            app.click("titleScreen_mc/startGrillingBTN")
            time.sleep(2.5)
        time.sleep(0.3)
        samples = recorder.stop()
        start = recorder.start
        recorder = None
    finally:
        if recorder:
            recorder.stop()
        server.stop()
    analysis = Analysis(samples, start)
    problems = []
    quiet = analysis.loudest(back + 0.2, left, [ALARM_E6, ALARM_A6])
    if quiet > SILENT * 5:
        problems.append(f"the alarm rang under the title screen ({quiet:.3f})")
    heard = analysis.loudest(left, left + 2.2, [ALARM_E6])
    if heard < HEARD:
        problems.append(f"the FLIP alarm was not heard once the title was left ({heard:.3f})")
    if problems:
        fail("; ".join(problems))
    shutil.rmtree(tmp, ignore_errors=True)
    print("the FLIP alarm of the restored cook was heard once the title was left")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--restored-flip":
        restored_flip(sys.argv[2], sys.argv[3])
        return
    if len(sys.argv) != 3:
        fail("usage: test_sounds_heard.py SOUND_DRIVER SOUNDS_DIR")
    driver, sounds = sys.argv[1], sys.argv[2]
    tmp = tempfile.mkdtemp(prefix="emberlord-audio-")
    schedule = build_schedule()
    schedule_file = os.path.join(tmp, "schedule")
    with open(schedule_file, "w") as f:
        for action in schedule.actions:
            f.write("%.3f %s %s %s\n" % action)

    server = PulseServer(tmp)
    recorder = None
    try:
        recorder = Recorder(server, tmp)
        recorder.wait_for_audio(10)
        try:
            out = subprocess.run([driver, sounds, schedule_file], env=server.env,
                                 preexec_fn=_die_with_parent, capture_output=True, text=True, timeout=schedule.length() + 30)
        except subprocess.TimeoutExpired:
            fail("the sound driver did not finish in time")
        if out.returncode != 0:
            fail(f"the sound driver exited with {out.returncode}:\n{out.stderr}")
        time.sleep(0.3)  # the last sound's way through the server
        samples = recorder.stop()
        recording_start = recorder.start
        recorder = None
    finally:
        if recorder:
            recorder.stop()
        server.stop()

    times, effects = {}, None
    for line in out.stdout.split("\n"):
        fields = line.split()
        if len(fields) == 2 and fields[0] == "effects":
            effects = int(fields[1])
        elif len(fields) == 2:
            times[int(fields[0]) - 1] = float(fields[1])
    if len(times) != len(schedule.actions):
        fail(f"the sound driver ran {len(times)} of {len(schedule.actions)} actions:\n"
             f"{out.stdout}{out.stderr}")

    problems, latencies = run_checks(Analysis(samples, recording_start), schedule, times)
    # Each sound keeps one effect ready; every one that played must be gone.
    if effects is None or effects > 2:
        problems.append(f"{effects} sound effects are left once every sound has stopped (at most 2)")
    if latencies:
        print(f"start latency: {min(latencies) * 1000:.0f} to {max(latencies) * 1000:.0f} ms "
              f"over {len(latencies)} sounds")
    if problems:
        with open(os.path.join(tmp, "recording.s16"), "wb") as f:
            f.write(samples.tobytes())
        with open(os.path.join(tmp, "played.txt"), "w") as f:
            for i, (_, sound, action, args) in enumerate(schedule.actions):
                f.write(f"{times[i] - recording_start:.3f} {sound} {action} {args}\n")
        print(f"the recording ({RATE} Hz mono s16le) and the times of what was played "
              f"(in seconds into it) are kept in {tmp}")
        fail(f"{len(problems)} problems:\n  " + "\n  ".join(problems))
    shutil.rmtree(tmp, ignore_errors=True)
    print("every sound was heard")


if __name__ == "__main__":
    main()
