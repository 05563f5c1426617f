#!/usr/bin/env python3
"""The window's menus and the dialogs they open, driven from outside as a student drives them:
the real menu and the real dialog, in an X server, through xdotool.

Run it with Qt's GTK platform theme (QT_QPA_PLATFORMTHEME=gtk3), which the common classroom
desktops use: there the project folder is chosen in GTK's own file chooser.
    menus_end_to_end.py PROGRAM GTK_THEME_PLUGIN
"""
import os
import subprocess
import sys
import tempfile
import time

# Client coordinates of a point in the task panel (Memo1) and in the drawing area (Image1).
MEMO1 = (611, 221)
IMAGE1 = (86, 321)
EXPORT_TITLE = 'Složka pro projekt Lazarus'
SAVE_TITLE = 'Uložit obrázek'
CANCEL_ROUNDS = 6
PROJECT_FILES = ['grafika.lpi', 'grafika.lpr', 'unit1.lfm', 'unit1.pas']


class Died(Exception):
    pass


def xdotool(*args):
    return subprocess.run(['xdotool', *args], capture_output=True, text=True).stdout


def windows(title):
    """The visible windows titled exactly title."""
    found = xdotool('search', '--onlyvisible', '--name', '^%s$' % title).split()
    return [w for w in found if xdotool('getwindowname', w).rstrip('\n') == title]


class Lesson:
    def __init__(self, program, home):
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'),
                   XDG_DATA_HOME=os.path.join(home, '.local/share'),
                   XDG_CACHE_HOME=os.path.join(home, '.cache'),
                   XDG_RUNTIME_DIR=os.path.join(home, 'run'),
                   GSETTINGS_BACKEND='memory', NO_AT_BRIDGE='1')
        os.makedirs(env['XDG_RUNTIME_DIR'], mode=0o700)
        self.log = open(os.path.join(home, 'lesson.log'), 'w+')
        self.doing = 'starting'  # named when it dies
        # In its own folder, where the button glyphs lie.
        self.process = subprocess.Popen([program], cwd=os.path.dirname(program), env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.main = self.wait_for_window('Tvarolab', 20)
        geometry = dict(line.split('=') for line in
                        xdotool('getwindowgeometry', '--shell', self.main).split())
        self.origin = (int(geometry['X']), int(geometry['Y']))
        time.sleep(1.0)  # let it finish set-up and paint

    def alive(self):
        if self.process.poll() is not None:
            self.log.seek(0)
            tail = self.log.read()[-600:]
            raise Died('the lesson died with status %d while %s; its last output:\n%s'
                       % (self.process.returncode, self.doing, tail))

    def wait(self, condition, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.alive()
            result = condition()
            if result:
                return result
            time.sleep(0.05)
        self.alive()
        raise AssertionError('no %s within %g s' % (what, seconds))

    def wait_for_window(self, title, seconds=10, besides=()):
        found = self.wait(lambda: [w for w in windows(title) if w not in besides], seconds,
                          'window "%s"' % title)
        return found[0]

    def wait_gone(self, window, seconds=10):
        self.wait(lambda: window not in xdotool('search', '--onlyvisible', '--name', '.').split(),
                  seconds, 'closing of window %s' % window)

    def menu_item(self, at, last, from_end=1):
        """Opens the context menu at client point at with a right click and chooses the item
        from_end places from its end, 1 the last (the keys a student may use as well: Up wraps
        round to the last item and passes over separators)."""
        x, y = self.origin[0] + at[0], self.origin[1] + at[1]
        xdotool('mousemove', str(x), str(y))
        self.wait(lambda: self.under_pointer() == self.main, 5, 'pointer over the window')
        xdotool('click', '3')
        # The popup menu is a window of its own, and opens under the pointer.
        self.wait(lambda: self.under_pointer() != self.main, 5, 'menu')
        time.sleep(0.2)
        self.alive()
        for _ in range(from_end):
            xdotool('key', 'Up')
        xdotool('key', 'Return')
        return self.wait_for_window(last, 10)

    @staticmethod
    def under_pointer():
        return dict(line.split('=') for line in
                    xdotool('getmouselocation', '--shell').split()).get('WINDOW')

    def keys(self, window, *keys):
        xdotool('windowfocus', '--sync', window)
        for key in keys:
            xdotool('key', key)

    def type(self, window, text):
        xdotool('windowfocus', '--sync', window)
        xdotool('type', '--delay', '10', text)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()


def save_picture_typed_bmp(lesson, home):
    """The picture saved from the drawing area's menu in the program's own dialog: the student
    types kresba.bmp and leaves the type list at PNG."""
    path = os.path.join(home, 'kresba.bmp')
    lesson.doing = 'saving the picture'
    # The save command comes before the aids' two toggles.
    dialog = lesson.menu_item(IMAGE1, SAVE_TITLE, 3)
    lesson.keys(dialog, 'ctrl+a')
    lesson.type(dialog, path)
    lesson.keys(dialog, 'Return')
    lesson.wait_gone(dialog)
    lesson.wait(lambda: os.path.exists(path), 5, 'file ' + path)
    with open(path, 'rb') as file:
        start = file.read(2)
    if start != b'BM':
        raise AssertionError('kresba.bmp holds no BMP: it starts with %r' % start)
    return 'kresba.bmp saved as a BMP'


def export_project(lesson, home):
    """The project export from the task panel's menu in GTK's folder chooser: cancelled with
    Escape, round after round, then a real export confirmed in the message that follows."""
    for round_ in range(1, CANCEL_ROUNDS + 1):
        lesson.doing = 'cancelling the folder dialog, round %d' % round_
        dialog = lesson.menu_item(MEMO1, EXPORT_TITLE)
        lesson.keys(dialog, 'Escape')
        lesson.wait_gone(dialog)
    # xdotool types letters outside the keyboard map unreliably: plain ASCII names.
    for name in ('projekt', 'druhy projekt'):
        lesson.doing = 'exporting into "%s"' % name
        folder = os.path.join(home, name)
        os.mkdir(folder)
        dialog = lesson.menu_item(MEMO1, EXPORT_TITLE)
        lesson.keys(dialog, 'ctrl+l')
        lesson.type(dialog, folder + '/')
        time.sleep(0.5)  # the chooser completes the typed name as it goes
        lesson.keys(dialog, 'Return')
        lesson.wait_gone(dialog)
        message = lesson.wait_for_window('Tvarolab', besides=(lesson.main,))
        lesson.keys(message, 'Return')
        lesson.wait_gone(message)
        files = sorted(os.listdir(folder))
        if files != PROJECT_FILES:
            raise AssertionError('the project folder %s holds %s' % (folder, files))
    lesson.alive()
    return '%d cancelled folder dialogs and 2 exports, the lesson still running' % CANCEL_ROUNDS


def main():
    program, plugin = sys.argv[1], sys.argv[2]
    if not os.path.exists(plugin):
        sys.exit('Qt has no GTK platform theme here (%s); scripts/setup-deps --tests installs '
                 'qt6-gtk-platformtheme' % plugin)
    failures = 0
    with tempfile.TemporaryDirectory() as home:
        lesson = Lesson(program, home)
        try:
            for check in (save_picture_typed_bmp, export_project):
                try:
                    print('PASS %s: %s' % (check.__name__, check(lesson, home)))
                except (AssertionError, Died) as problem:
                    failures += 1
                    print('FAIL %s: %s' % (check.__name__, problem))
                    if isinstance(problem, Died):
                        break
        finally:
            lesson.close()
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
