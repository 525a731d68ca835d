"""The installed tree on its own: `cmake --install` of this build into a
temporary prefix, the desktop entry and the AppStream metainfo checked by
their validators, and the installed programs run from another folder in a
mount namespace where the source and build trees are hidden under empty
tmpfs mounts, so that a file still read from either of them fails the test.

usage: test_installed_tree.py CMAKE SOURCE_DIR BUILD_DIR

Exits 0 when everything passed, 1 on a failure, and 77 (skipped) when only
the hidden-tree run could not be made (no root and no user namespaces)."""
import configparser
import filecmp
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

SKIP = 77
FIRST_FRAME = "emberlord: first frame painted at"
ASSET_ERROR = "emberlord: cannot start:"
# The sounds and the camera come from a module the program loads after its
# first frame; this line says it was not found.
MEDIA_MISSING = "the media module"
METAINFO_ID = "app.emberlord.Emberlord"
# How long a step may take before the test gives up on it; only a bound on
# waiting, never a measure of anything.
PATIENCE = 60


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(args, **kw):
    kw.setdefault("timeout", PATIENCE)
    return subprocess.run(args, capture_output=True, text=True, **kw)


def inside(path, folder):
    path, folder = os.path.realpath(path), os.path.realpath(folder)
    return path == folder or path.startswith(folder + os.sep)


def install(cmake, build, prefix):
    done = run([cmake, "--install", build, "--prefix", prefix], timeout=300)
    # The end of what it said; the start is a list of the files it installed.
    said = (done.stdout + done.stderr).splitlines()[-20:]
    check(done.returncode == 0, "cmake --install failed:\n" + "\n".join(said))


def check_layout(source, prefix):
    for program in ("emberlord", "emberlord-wall"):
        path = os.path.join(prefix, "bin", program)
        check(os.path.isfile(path) and os.access(path, os.X_OK), f"{path} is not an installed program")
    for name, what in (("libemberlord_media.so", "the media module"),
                       ("libemberlord_http.so", "the HTTP module")):
        module = os.path.join(prefix, "lib", "emberlord", name)
        check(os.path.isfile(module), f"{what} {module} is not installed")
    chooser = os.path.join(prefix, "lib", "emberlord", "emberlord-chooser")
    check(os.path.isfile(chooser) and os.access(chooser, os.X_OK),
          f"the file chooser {chooser} is not an installed program")
    # Every file of the source tree's assets, byte for byte.
    assets = os.path.join(source, "assets")
    installed = os.path.join(prefix, "share", "emberlord", "assets")
    count = 0
    for root, _dirs, files in os.walk(assets):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), assets)
            there = os.path.join(installed, rel)
            check(os.path.isfile(there), f"the asset {rel} is not installed in {installed}")
            check(filecmp.cmp(os.path.join(root, name), there, shallow=False),
                  f"the installed asset {rel} differs from the source tree's")
            count += 1
    check(count > 0, f"no assets in {assets}")
    for rel in ("layouts/board.json", "catalogue.json", "art/bounds.json", "sounds/Alarm.wav",
                "sounds/Done.wav"):
        check(os.path.isfile(os.path.join(installed, rel)), f"{rel} is not installed")
    for code in ("de", "es"):
        rel = f"translations/emberlord_{code}.qm"
        check(os.path.isfile(os.path.join(prefix, "share", "emberlord", rel)), f"{rel} is not installed")
    print(f"installed: both programs, {count} asset files and the translations")


def read_desktop_entry(path):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    return entry["Desktop Entry"]


def check_desktop_files(prefix):
    desktop = os.path.join(prefix, "share", "applications", "emberlord.desktop")
    metainfo = os.path.join(prefix, "share", "metainfo", f"{METAINFO_ID}.metainfo.xml")
    icon = os.path.join(prefix, "share", "icons", "hicolor", "scalable", "apps", "emberlord.svg")
    for path in (desktop, metainfo, icon):
        check(os.path.isfile(path), f"{path} is not installed")

    done = run(["desktop-file-validate", desktop])
    check(done.returncode == 0 and not done.stdout.strip(),
          f"desktop-file-validate {desktop}:\n{done.stdout}{done.stderr}")
    done = run(["appstreamcli", "validate", "--no-net", metainfo])
    check(done.returncode == 0, f"appstreamcli validate {metainfo}:\n{done.stdout}{done.stderr}")

    # The three files name each other and the installed program.
    entry = read_desktop_entry(desktop)
    check(entry.get("Exec", "").split()[0] == "emberlord", f"Exec is {entry.get('Exec')!r}")
    check(os.path.isfile(os.path.join(prefix, "bin", entry["Exec"].split()[0])),
          "the desktop entry starts a program that is not installed")
    check(entry.get("Icon") == "emberlord", f"Icon is {entry.get('Icon')!r}")
    check(entry.get("Name") == "Emberlord", f"Name is {entry.get('Name')!r}")
    check(entry.get("Terminal") == "false", "the desktop entry wants a terminal")
    root = ET.parse(metainfo).getroot()
    check(root.findtext("id") == METAINFO_ID, f"the metainfo's id is {root.findtext('id')!r}")
    launchable = root.find("launchable[@type='desktop-id']")
    check(launchable is not None and launchable.text == os.path.basename(desktop),
          "the metainfo does not launch the installed desktop entry")
    svg = ET.parse(icon).getroot()
    check(svg.tag == "{http://www.w3.org/2000/svg}svg", f"{icon} is not an SVG")
    check(svg.get("viewBox", "").split() == ["0", "0", "64", "64"], f"the icon's viewBox is {svg.get('viewBox')!r}")
    print("validated: the desktop entry, the metainfo and the icon")
    return entry.get("StartupWMClass")


def free_display():
    for n in range(300, 400):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            yield n


def start_xvfb(tmp):
    for n in free_display():
        xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=tmp)
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline and xvfb.poll() is None:
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                return xvfb, f":{n}"
            time.sleep(0.05)
        stop(xvfb)
    raise Failure("could not start Xvfb")


def stop(proc):
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def namespace_command(hidden):
    """The command that runs `sh -c SCRIPT ...` in a mount namespace of its
    own, or None when none can be made. As root the namespace alone (as
    tests/disk does); otherwise inside a user namespace as well."""
    if os.geteuid() == 0:
        base = ["unshare", "-m", "--propagation", "private"]
    else:
        base = ["unshare", "-U", "-r", "-m", "--propagation", "private"]
    probe = run(base + ["mount", "-t", "tmpfs", "none", hidden[0]])
    if probe.returncode != 0:
        print(f"cannot hide the trees: {' '.join(base)}: {probe.stderr.strip()}")
        return None
    return base


# Mounts an empty tmpfs over every folder named before "--" (deepest first),
# checks that each is empty now, then runs what follows "--".
HIDE_AND_RUN = r"""
while [ "$1" != "--" ]; do
  mount -t tmpfs -o size=64k,mode=0755 emberlord-hidden "$1" || exit 125
  [ -z "$(ls -A "$1")" ] || { echo "emberlord-install: $1 is still visible" >&2; exit 125; }
  shift
done
shift
exec "$@"
"""


def hidden_run(namespace, hidden, args, **kw):
    command = namespace + ["sh", "-c", HIDE_AND_RUN, "sh", *hidden, "--", *args]
    return subprocess.Popen(command, **kw)


def window_named(env, name):
    done = run(["xdotool", "search", "--onlyvisible", "--name", name], env=env, timeout=10)
    return done.stdout.split()[0] if done.returncode == 0 and done.stdout.split() else None


def wm_class(env, window):
    done = run(["xprop", "-id", window, "WM_CLASS"], env=env, timeout=10)
    # WM_CLASS(STRING) = "emberlord", "Emberlord"
    value = done.stdout.split("=", 1)[-1] if "=" in done.stdout else ""
    return [name.strip().strip('"') for name in value.split(",") if name.strip()]


def wait_for_dump(proc, dump, log_path):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        if os.path.exists(dump) and os.path.getsize(dump) > 0:
            return
        if proc.poll() is not None:
            output = read(log_path)
            what = " on an asset error" if ASSET_ERROR in output else ""
            raise Failure(f"emberlord exited with {proc.returncode}{what} before its scene dump:\n{output}")
        time.sleep(0.05)
    raise Failure(f"no scene dump from emberlord:\n{read(log_path)}")


def read(path):
    with open(path, errors="replace") as f:
        return f.read()


def run_installed_app(prefix, tmp, namespace, hidden, startup_class):
    xvfb = None
    app = None
    try:
        xvfb, display = start_xvfb(tmp)
        work = os.path.join(tmp, "work")
        runtime = os.path.join(tmp, "runtime")
        home = os.path.join(tmp, "home")
        data = os.path.join(tmp, "data")
        for folder in (work, home):
            os.makedirs(folder)
        os.makedirs(runtime, mode=0o700)
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "EMBER_ASSETS_DIR") and not k.startswith("XDG_")}
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime, HOME=home,
                   EMBER_TRACE_STARTUP="1", LANGUAGE="en")
        log_path = os.path.join(tmp, "app.log")
        dump = os.path.join(tmp, "scene.json")
        with open(log_path, "w") as log:
            app = hidden_run(namespace, hidden,
                             [os.path.join(prefix, "bin", "emberlord"), "--data-dir", data,
                              "--config", os.path.join(tmp, "none.ini"), "--scene-dump", dump],
                             env=env, cwd=work, stdout=log, stderr=subprocess.STDOUT)

        # The first frame, then the window.
        deadline = time.monotonic() + PATIENCE
        window = None
        while window is None:
            output = read(log_path)
            if app.poll() is not None:
                raise Failure(f"the installed emberlord exited with {app.returncode}"
                              f"{' on an asset error' if ASSET_ERROR in output else ''}:\n{output}")
            if FIRST_FRAME in output:
                window = window_named(env, "^Emberlord$")
            if window is None:
                check(time.monotonic() < deadline,
                      f"no first frame and window from the installed emberlord:\n{output}")
                time.sleep(0.1)
        # The rest of the pictures are read right after the first frame, and
        # a broken one ends the app; the scene dump is answered only after
        # that, so it shows the whole start-up has passed.
        app.send_signal(signal.SIGUSR1)
        wait_for_dump(app, dump, log_path)
        output = read(log_path)
        check(ASSET_ERROR not in output, f"the installed emberlord reported an asset error:\n{output}")
        check(MEDIA_MISSING not in output, f"the installed emberlord found no media module:\n{output}")
        check(app.poll() is None, f"the installed emberlord exited with {app.returncode}:\n{output}")
        check('"titleScreen_mc' in read(dump), "the installed emberlord's scene has no title screen")
        classes = wm_class(env, window)
        check(startup_class in classes,
              f"the desktop entry's StartupWMClass {startup_class!r} is not the window's WM_CLASS {classes}")
        print(f"the installed emberlord painted its first frame and showed window {window} "
              f"(WM_CLASS {classes}) with the source and build trees hidden")
        app.terminate()
        app.wait(PATIENCE)
        output = read(log_path)
        check(ASSET_ERROR not in output, f"the installed emberlord reported an asset error:\n{output}")
        # SIGTERM ends the app as a quit does.
        check(app.returncode == 0,
              f"the installed emberlord ended with {app.returncode} after SIGTERM, not 0:\n{output}")

        wall = hidden_run(namespace, hidden, [os.path.join(prefix, "bin", "emberlord-wall"), "--help"],
                          env=env, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        out, _ = wall.communicate(timeout=PATIENCE)
        check(wall.returncode == 0 and "--listen" in out,
              f"the installed emberlord-wall --help exited with {wall.returncode}:\n{out}")
        print("the installed emberlord-wall answered --help with the source and build trees hidden")

        # The translations are read from the installed tree: German help.
        german = hidden_run(namespace, hidden, [os.path.join(prefix, "bin", "emberlord"), "--help"],
                            env=dict(env, LANGUAGE="de"), cwd=work, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
        out, _ = german.communicate(timeout=PATIENCE)
        check(german.returncode == 0 and "Aufruf: emberlord [Optionen]" in out,
              f"the installed emberlord --help in German exited with {german.returncode}:\n{out}")
        print("the installed emberlord found its German translation with the source and build "
              "trees hidden")
    finally:
        stop(app)
        stop(xvfb)


def main():
    cmake, source, build = sys.argv[1:4]
    source, build = os.path.realpath(source), os.path.realpath(build)
    tmp = os.path.realpath(tempfile.mkdtemp(prefix="emberlord-install-"))
    try:
        for tree in (source, build):
            check(not inside(tmp, tree), f"the temporary folder {tmp} lies inside {tree}, which the test hides")
        prefix = os.path.join(tmp, "prefix")
        install(cmake, build, prefix)
        check_layout(source, prefix)
        startup_class = check_desktop_files(prefix)

        # Deepest first: a build tree inside the source tree is hidden before
        # the source tree hides the way to it.
        hidden = sorted({source, build}, key=len, reverse=True)
        namespace = namespace_command(hidden)
        if namespace is None:
            print("SKIPPED: running the installed tree with the source and build trees hidden needs root "
                  "or user namespaces")
            return SKIP
        run_installed_app(prefix, tmp, namespace, hidden, startup_class)
        print("PASSED")
        return 0
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
