"""The Debian packages, built and installed: scripts/package makes emberlord
and emberlord-wall from this build (lintian must pass them), their
dependencies and contents are checked, both are installed with dpkg --root
into an empty root, and the installed programs run from there: the app under
a private Xvfb with the source and build trees hidden, the wall's server as
its systemd unit starts it, answering HTTP on a loopback port of the test's,
and the unit is checked by systemd-analyze verify.

usage: test_packages.py SOURCE_DIR BUILD_DIR

The empty root has none of the libraries the programs need, and dpkg would
refuse to install packages whose dependencies it cannot see there. Its
database is therefore given the host's own records of exactly the packages
that emberlord and emberlord-wall depend on (no more): dpkg then checks every
dependency, version included, against what this Debian system has installed,
and unpacks and configures the packages in the root for real. The programs
run from the root with the host's libraries. The maintainer scripts run
outside the root with DPKG_ROOT set (--force-script-chrootless), as the
empty root has no shell to run them in; they must act on the root only.

Exits 0 when everything passed, 1 on a failure, and 77 (skipped) when the
build was not configured with Debian's flags (scripts/test configures its
Release build so) or dpkg-buildpackage or lintian is missing."""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "install"))
import test_installed_tree as installed  # noqa: E402

SKIP = 77
PATIENCE = 60
Failure = installed.Failure
check = installed.check
run = installed.run

# What each package must depend on: the libraries its program links (found by
# dpkg-shlibdeps) and the plugins, fonts and drivers it loads at run time,
# which no tool can find. And what it must not: the wall shares no code with
# the app's windows.
WANTED = {
    "emberlord": {"libqt6core6", "libqt6gui6", "libqt6svg6", "libqt6multimedia6", "libqt6dbus6",
                  "libqt6network6", "libqt6widgets6", "libturbojpeg0", "libc6", "libstdc++6",
                  "qt6-qpa-plugins", "qt6-wayland", "fonts-dejavu-core", "fonts-dejavu-extra"},
    "emberlord-wall": {"libqt6core6", "libqt6network6", "libqt6sql6", "libqt6sql6-sqlite",
                       "libturbojpeg0", "libc6", "libstdc++6"},
}
UNWANTED = {"emberlord-wall": {"libqt6gui6", "libqt6widgets6", "libqt6svg6", "qt6-qpa-plugins"}}
FILES = {
    "emberlord": ["usr/bin/emberlord", "usr/lib/emberlord/libemberlord_media.so",
                  "usr/lib/emberlord/libemberlord_http.so", "usr/lib/emberlord/emberlord-chooser",
                  "usr/share/applications/emberlord.desktop",
                  "usr/share/icons/hicolor/scalable/apps/emberlord.svg",
                  "usr/share/metainfo/app.emberlord.Emberlord.metainfo.xml",
                  "usr/share/emberlord/assets/layouts/board.json", "usr/share/man/man1/emberlord.1.gz",
                  "usr/share/doc/emberlord/copyright"],
    "emberlord-wall": ["usr/bin/emberlord-wall", "lib/systemd/system/emberlord-wall.service",
                       "usr/lib/sysusers.d/emberlord-wall.conf",
                       "usr/share/man/man1/emberlord-wall.1.gz",
                       "usr/share/doc/emberlord-wall/copyright"],
}
UNIT = "lib/systemd/system/emberlord-wall.service"
USER = "emberlord-wall"
HOST_WANTS = "/etc/systemd/system/multi-user.target.wants/emberlord-wall.service"


def package(source, build, out):
    done = run([os.path.join(source, "scripts", "package"), out, "--reuse", build], timeout=900)
    print(done.stdout + done.stderr)
    check(done.returncode == 0, "scripts/package failed")
    debs = {}
    for name in os.listdir(out):
        m = re.fullmatch(r"(emberlord(?:-wall)?)_[^_]+_[^_]+\.deb", name)
        if m:
            debs[m.group(1)] = os.path.join(out, name)
    check(set(debs) == set(WANTED), f"scripts/package made {sorted(debs)}, not {sorted(WANTED)}")
    return debs


def field(deb, name):
    return run(["dpkg-deb", "-f", deb, name]).stdout.strip()


def depends(deb):
    """The names of the packages deb depends on (the first of alternatives)."""
    names = set()
    for clause in field(deb, "Depends").split(","):
        clause = clause.split("|")[0].strip()
        if clause:
            names.add(re.split(r"[\s(:]", clause, maxsplit=1)[0])
    return names


def check_packages(debs):
    for name, deb in debs.items():
        have = depends(deb)
        missing = WANTED[name] - have
        check(not missing, f"{name} does not depend on {sorted(missing)} (Depends: {field(deb, 'Depends')})")
        extra = UNWANTED.get(name, set()) & have
        check(not extra, f"{name} depends on {sorted(extra)}, which it does not use")
        listing = run(["dpkg-deb", "-c", deb]).stdout
        paths = {line.split()[-1].lstrip("./") for line in listing.splitlines() if line.strip()}
        for path in FILES[name]:
            check(path in paths, f"{name} does not ship {path}")
        print(f"{name}: Depends: {field(deb, 'Depends')}")


def host_records(names):
    """The host's dpkg status records of these packages, each as installed."""
    records, found = [], set()
    with open("/var/lib/dpkg/status", encoding="utf-8") as f:
        for record in f.read().split("\n\n"):
            m = re.search(r"^Package: (\S+)$", record, re.M)
            if not m or m.group(1) not in names:
                continue
            if not re.search(r"^Status: install ok installed$", record, re.M):
                continue
            records.append(record.strip("\n"))
            found.add(m.group(1))
    missing = set(names) - found
    check(not missing, f"the dependencies {sorted(missing)} are not installed on this system")
    return "\n\n".join(records) + "\n"


def make_root(root, debs):
    # Empty but for dpkg's database and /etc, which every Debian system has
    # (from base-files) and systemd-sysusers writes the user to.
    os.makedirs(os.path.join(root, "etc"))
    admin = os.path.join(root, "var", "lib", "dpkg")
    for sub in ("info", "updates", "triggers"):
        os.makedirs(os.path.join(admin, sub))
    needed = set().union(*(depends(deb) for deb in debs.values())) - set(debs)
    with open(os.path.join(admin, "status"), "w", encoding="utf-8") as f:
        f.write(host_records(needed))
    open(os.path.join(admin, "available"), "w").close()
    # The records name packages whose files are not in the root; dpkg needs a
    # (here empty) list of each one's files.
    for name in needed:
        arch = run(["dpkg-query", "-W", "-f", "${Architecture}", name]).stdout.strip()
        qualified = f"{name}:{arch}" if arch not in ("all", "") and os.path.exists(
            f"/var/lib/dpkg/info/{name}:{arch}.list") else name
        open(os.path.join(admin, "info", f"{qualified}.list"), "w").close()


def install(root, debs, namespace):
    """dpkg --root, in a mount namespace without /run/systemd where the host
    runs systemd: debhelper's postinst asks a running systemd to start the
    unit, which here would be the host's."""
    command = ["dpkg", f"--root={root}", "--force-script-chrootless", "--log=/dev/null",
               "--no-triggers", "-i", debs["emberlord"], debs["emberlord-wall"]]
    if os.path.isdir("/run/systemd/system"):
        check(namespace is not None, "cannot hide the host's systemd from the maintainer scripts")
        command = namespace + ["sh", "-c", 'mount -t tmpfs none /run/systemd && exec "$@"', "sh",
                               *command]
    done = run(command, timeout=300)
    print(done.stdout + done.stderr)
    check(done.returncode == 0, f"dpkg --root -i failed with {done.returncode}")
    status = run(["dpkg-query", f"--root={root}", "-W", "-f", "${Package} ${db:Status-Abbrev}\n",
                  "emberlord", "emberlord-wall"]).stdout.split("\n")
    for line in filter(None, status):
        check(line.split()[1] == "ii", f"not installed and configured in the root: {line}")
    print("installed with dpkg --root: " + ", ".join(filter(None, status)))


def passwd_entry(path, user):
    try:
        with open(path) as f:
            for line in f:
                fields = line.rstrip("\n").split(":")
                if fields[0] == user:
                    return fields
    except FileNotFoundError:
        pass
    return None


def check_user(root, host_had_user):
    entry = passwd_entry(os.path.join(root, "etc", "passwd"), USER)
    check(entry is not None, f"the postinst made no user {USER} in the root's /etc/passwd")
    uid, home, shell = int(entry[2]), entry[5], entry[6]
    check(0 < uid < 1000, f"{USER} has uid {uid}, not a system user's")
    check(home == "/var/lib/emberlord-wall", f"{USER}'s home is {home}")
    check(shell in ("/usr/sbin/nologin", "/sbin/nologin", "/bin/false"), f"{USER} may log in ({shell})")
    check((passwd_entry("/etc/passwd", USER) is not None) == host_had_user,
          f"the maintainer scripts changed the host's user {USER}, not the root's")
    print(f"the system user {USER} (uid {uid}) was made in the root")


def unit_settings(path):
    settings = {}
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith(("#", "[")) and "=" in line:
                key, value = line.split("=", 1)
                settings.setdefault(key.strip(), []).append(value.strip())
    return settings


def check_unit(root, host_had_unit):
    path = os.path.join(root, UNIT)
    unit = unit_settings(path)
    want = {"User": USER, "ProtectSystem": "strict", "StateDirectory": "emberlord-wall",
            "Restart": "on-failure"}
    for key, value in want.items():
        check(unit.get(key) == [value], f"the unit's {key} is {unit.get(key)}, not {value}")
    start = unit["ExecStart"][0].split()
    check(start[0] == "/usr/bin/emberlord-wall", f"the unit starts {start[0]}")
    check(start[start.index("--listen") + 1] == "127.0.0.1:8080", "the unit does not listen on 127.0.0.1:8080")
    check(start[start.index("--database") + 1].startswith("/var/lib/emberlord-wall/"),
          "the unit's database is not in its state folder")
    # The unit was enabled in the root, not on the host.
    wants = os.path.join(root, "etc", "systemd", "system", "multi-user.target.wants", "emberlord-wall.service")
    check(os.path.islink(wants), "the unit was not enabled in the root")
    check(os.path.lexists(HOST_WANTS) == host_had_unit, "the maintainer scripts enabled the unit on the host")
    if shutil.which("systemd-analyze"):
        # The empty root has none of systemd's own units for --root, so the
        # unit is verified among the host's, as a copy whose program is the
        # root's, and its documentation is looked up in the root's manuals.
        folder = os.path.join(root, "..", "verify")
        os.makedirs(folder)
        copy = os.path.join(folder, os.path.basename(UNIT))
        with open(path) as f, open(copy, "w") as g:
            g.write(f.read().replace("=/usr/bin/", f"={root}/usr/bin/"))
        done = run(["systemd-analyze", "verify", copy],
                   env=dict(os.environ, MANPATH=os.path.join(root, "usr", "share", "man")))
        said = (done.stdout + done.stderr).strip()
        check(done.returncode == 0 and not said, f"systemd-analyze verify:\n{said}")
        print("systemd-analyze verify passed the unit")
    else:
        print("systemd-analyze is missing: the unit was not verified")
    return start


def run_wall(root, start, tmp):
    """The unit's own command line, from the root, on a loopback port that
    the system picks (the wall says which) and with a database in a
    temporary folder, as the unit's state folder would hold it."""
    port = None
    args = [os.path.join(root, start[0].lstrip("/"))]
    database = os.path.join(tmp, "state", "wall.db")
    os.makedirs(os.path.dirname(database))
    words = iter(start[1:])
    for word in words:
        args.append(word)
        if word == "--listen":
            next(words)
            args.append("127.0.0.1:0")
        elif word == "--database":
            next(words)
            args.append(database)
    log_path = os.path.join(tmp, "wall.log")
    with open(log_path, "w") as log:
        wall = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT, cwd=tmp,
                                env=dict(os.environ, HOME=tmp))
    try:
        deadline = time.monotonic() + PATIENCE
        while port is None:
            said = installed.read(log_path)
            m = re.search(r"listening on http://127\.0\.0\.1:(\d+)/gallery/", said)
            if m:
                port = int(m.group(1))
                break
            check(wall.poll() is None, f"the installed emberlord-wall exited with {wall.returncode}:\n{said}")
            check(time.monotonic() < deadline, f"the installed emberlord-wall did not listen:\n{said}")
            time.sleep(0.05)
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/gallery/", timeout=PATIENCE) as answer:
            page = answer.read().decode("utf-8", "replace")
            check(answer.status == 200 and "<html" in page.lower(),
                  f"GET /gallery/ answered {answer.status}:\n{page[:500]}")
        check(os.path.isfile(database), "the installed emberlord-wall made no database")
        print(f"the installed emberlord-wall, started as its unit starts it, served /gallery/ on port {port}")
        wall.send_signal(signal.SIGTERM)
        wall.wait(PATIENCE)
        check(wall.returncode == 0, f"emberlord-wall ended with {wall.returncode} after SIGTERM")
    finally:
        installed.stop(wall)


def main():
    source, build = (os.path.realpath(p) for p in sys.argv[1:3])
    for tool in ("dpkg-buildpackage", "dh", "lintian"):
        if not shutil.which(tool):
            print(f"SKIPPED: {tool} is missing (scripts/deps.sh --test installs it)")
            return SKIP
    flags = run([os.path.join(source, "scripts", "package"), "--flags"]).stdout.splitlines()
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        cache = f.read()
    for flag in flags:
        name, value = flag[2:].split("=", 1)
        if not re.search(rf"^{re.escape(name)}:[A-Z]+={re.escape(value)}$", cache, re.M):
            print(f"SKIPPED: {build} is not configured with Debian's flags "
                  f"(scripts/package --flags; scripts/test's build-release is)")
            return SKIP
    tmp = os.path.realpath(tempfile.mkdtemp(prefix="emberlord-package-"))
    try:
        debs = package(source, build, os.path.join(tmp, "debs"))
        check_packages(debs)
        root = os.path.join(tmp, "root")
        make_root(root, debs)
        hidden = sorted({source, build}, key=len, reverse=True)
        namespace = installed.namespace_command(hidden)
        host_had_user = passwd_entry("/etc/passwd", USER) is not None
        host_had_unit = os.path.lexists(HOST_WANTS)
        install(root, debs, namespace)
        check_user(root, host_had_user)
        start = check_unit(root, host_had_unit)
        prefix = os.path.join(root, "usr")
        installed.check_layout(source, prefix)
        startup_class = installed.check_desktop_files(prefix)
        run_wall(root, start, tmp)
        if namespace is None:
            print("SKIPPED: running the installed app with the source and build trees hidden needs root "
                  "or user namespaces")
            return SKIP
        os.makedirs(os.path.join(tmp, "app"))
        installed.run_installed_app(prefix, os.path.join(tmp, "app"), namespace, hidden, startup_class)
        print("PASSED")
        return 0
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
