// The picture's menu and Memo1's menu in the page: every way of opening them, the keyboard in
// them, the copied picture read back from the clipboard, the saved pictures and projects compared
// byte for byte with what the desktop window saves for the same states, the project compiled by
// Free Pascal, and every refusal, cancel and failure a browser can answer with.
//
// The seed of the picture states is printed; TVAROLAB_WALK_SEED=<seed> takes the same ones.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { randomInt } from 'node:crypto';
import { existsSync, readdirSync } from 'node:fs';
import { mkdir, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { promisify } from 'node:util';
import { pixels } from './form.mjs';
import { openFolderBuild, openPage } from './harness.mjs';
import { generator, pageStep, replayOnDesktop, requireReplayWalk } from './walks.mjs';

const run = promisify(execFile);
let build, dir, texts, url;

before(async () => {
    requireReplayWalk();
    build = await openFolderBuild({ withEngine: true });
    texts = build.engine.menus();
    url = `${build.server.url}index.html`;
    dir = await mkdtemp(join(tmpdir(), 'tvarolab-menus-'));
});
after(async () => {
    await build?.close();
    if (dir)
        await rm(dir, { recursive: true, force: true });
});

// A page without the browser's file dialogs, as in browsers that have none: saves download.
const withoutFileDialogs = (page) => page.addInitScript(() => {
    delete window.showSaveFilePicker;
    delete window.showDirectoryPicker;
});

async function open(options = {}) {
    const page = await openPage(build.browser, url, options);
    assert.equal(await page.getAttribute('html', 'data-state'), 'ready');
    return page;
}

const focused = (page) => page.evaluate(() => document.activeElement?.id ?? '');
const visible = (page, id) => page.locator(`#${id}`).isVisible();

async function middleOf(page, id) {
    const box = await page.locator(`#${id}`).boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 3];
}

// A finger held still on (x, y) for ms, then lifted, as a touch screen sends it.
async function longPress(page, [x, y], ms) {
    const touch = await page.context().newCDPSession(page);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await page.waitForTimeout(ms);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The message dialog's text once it shows, closed with its first button.
async function dialogText(page, button = '#MessageOk') {
    await page.waitForSelector('#MessageDialog[open]');
    const text = await page.textContent('#MessageDialog #MessageText');
    await page.click(button);
    // Closed, or already showing the next message.
    await page.waitForFunction((shown) => {
        const dialog = document.getElementById('MessageDialog');
        return !dialog.open || dialog.querySelector('#MessageText')?.textContent !== shown;
    }, text);
    return text;
}

async function statusText(page) {
    await page.waitForFunction(() => document.getElementById('StatusMessage')?.textContent !== '');
    return page.textContent('#StatusMessage');
}

// After any refusal the lesson goes on: a slider still runs the pass.
async function assertLessonWorks(page) {
    const before = await page.inputValue('#Memo1');
    await pageStep(page, { pick: 1, index: 2 });
    await pageStep(page, { slider: 0, value: 77 });
    assert.notEqual(await page.inputValue('#Memo1'), before);
    assert.match(await page.inputValue('#Memo1'), /rectangle \(77,/);
}

test('the menus open every way a student opens them and give the focus back', async () => {
    const ways = [
        ['the right button on the drawing', 'PictureMenu', 'CopyPicture', async (page) => {
            const [x, y] = await middleOf(page, 'Image1');
            await page.mouse.click(x, y, { button: 'right' });
        }],
        ['the menu key on the drawing', 'PictureMenu', 'CopyPicture', async (page) => {
            await page.focus('#Image1');
            await page.keyboard.press('ContextMenu');
        }],
        ['Shift+F10 on the drawing', 'PictureMenu', 'CopyPicture', async (page) => {
            await page.focus('#Image1');
            await page.keyboard.press('Shift+F10');
        }],
        ['the right button on Memo1', 'Memo1Menu', 'Memo1SelectAll', async (page) => {
            const [x, y] = await middleOf(page, 'Memo1');
            await page.mouse.click(x, y, { button: 'right' });
        }],
        ['the menu key on Memo1', 'Memo1Menu', 'Memo1SelectAll', (page) => page.keyboard.press('ContextMenu')],
        ['Shift+F10 on Memo1', 'Memo1Menu', 'Memo1SelectAll', (page) => page.keyboard.press('Shift+F10')],
    ];
    const page = await open();
    for (const [way, menu, first, openIt] of ways) {
        await page.focus('#Memo1');
        await page.evaluate(() => document.getElementById('Memo1').setSelectionRange(0, 0));
        // The drawing takes the focus only from the keyboard; a click leaves it where it was.
        const owner = way.includes('drawing') && !way.includes('right') ? 'Image1' : 'Memo1';
        await openIt(page);
        assert.ok(await visible(page, menu), `${way}: the menu is open`);
        assert.equal(await focused(page), first, `${way}: its first item that can be chosen has the focus`);
        await page.keyboard.press('Escape');
        assert.ok(!await visible(page, menu), `${way}: Escape closes it`);
        assert.equal(await focused(page), owner, `${way}: the focus is back`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('a long press opens the picture\'s menu beside the loupe; a finger that moves on keeps only the loupe', async () => {
    const page = await open({ hasTouch: true });
    await page.evaluate(() => {
        window.choices = 0;
        for (const id of ['CopyPicture', 'SavePicture'])
            document.getElementById(id).addEventListener('click', () => ++window.choices);
    });
    const at = await middleOf(page, 'Image1');
    const touch = await page.context().newCDPSession(page);
    const finger = (type, [x, y]) => touch.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });

    // Held still: the menu opens and the loupe stays while the finger does; lifted, the menu stays
    // and nothing is chosen.
    await finger('touchStart', at);
    await page.waitForTimeout(1000);
    assert.ok(await visible(page, 'PictureMenu'), 'the menu opens');
    assert.ok(await visible(page, 'Magnifier'), 'the loupe stays while the finger does');
    await finger('touchEnd', at);
    assert.ok(await visible(page, 'PictureMenu'), 'lifted, the menu stays');
    assert.equal(await page.evaluate(() => window.choices), 0, 'no command ran');
    assert.ok(!await page.locator('#MessageDialog[open]').count());
    await page.touchscreen.tap(10, 10);
    assert.ok(!await visible(page, 'PictureMenu'), 'a touch elsewhere closes it');

    // A short touch is the loupe's alone.
    await longPress(page, at, 150);
    assert.ok(!await visible(page, 'PictureMenu'));

    // Held until the menu opens, then moved on: the student was after the loupe.
    await finger('touchStart', at);
    await page.waitForTimeout(1000);
    assert.ok(await visible(page, 'PictureMenu'));
    for (let step = 1; step <= 5; ++step)
        await finger('touchMove', [at[0] + 4 * step, at[1]]);
    assert.ok(!await visible(page, 'PictureMenu'), 'the menu gave way');
    assert.ok(await visible(page, 'Magnifier'), 'the loupe follows the finger');
    await finger('touchEnd', at);

    // Moving from the start: no menu at all.
    await finger('touchStart', at);
    for (let step = 1; step <= 10; ++step) {
        await finger('touchMove', [at[0] + 3 * step, at[1]]);
        await page.waitForTimeout(90);
    }
    assert.ok(await visible(page, 'Magnifier'));
    await finger('touchEnd', at);
    assert.ok(!await visible(page, 'PictureMenu'));
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('the keyboard in a menu: arrows wrap, Home and End, a disabled item skipped, Enter runs, Tab leaves', async () => {
    const page = await open();
    await page.focus('#Memo1');
    await page.keyboard.press('Shift+F10');
    // Nothing selected: "Kopírovat" cannot be chosen.
    assert.equal(await page.getAttribute('#Memo1Copy', 'aria-disabled'), 'true');
    const walk = [['ArrowDown', 'SaveProject'], ['ArrowDown', 'Memo1SelectAll'], ['ArrowUp', 'SaveProject'],
        ['Home', 'Memo1SelectAll'], ['End', 'SaveProject']];
    for (const [key, item] of walk) {
        await page.keyboard.press(key);
        assert.equal(await focused(page), item, key);
    }
    await page.keyboard.press('Tab');
    assert.ok(!await visible(page, 'Memo1Menu'));
    assert.equal(await focused(page), 'Memo1');
    // "Vybrat vše" selects the listing; then "Kopírovat" can be chosen.
    await page.keyboard.press('Shift+F10');
    await page.keyboard.press('Enter');
    const [start, end, length] = await page.evaluate(() => {
        const memo = document.getElementById('Memo1');
        return [memo.selectionStart, memo.selectionEnd, memo.value.length];
    });
    assert.deepEqual([start, end], [0, length]);
    await page.keyboard.press('Shift+F10');
    assert.equal(await focused(page), 'Memo1Copy');
    await page.keyboard.press('Escape');
    assert.deepEqual(page.errors, []);
    await page.close();
});

// The picture a PNG on the clipboard decodes to, read in the page.
function clipboardPicture(page) {
    return page.evaluate(async () => {
        const [item] = await navigator.clipboard.read();
        const picture = await createImageBitmap(await item.getType('image/png'));
        const canvas = new OffscreenCanvas(picture.width, picture.height);
        const context = canvas.getContext('2d');
        context.drawImage(picture, 0, 0);
        const { data } = context.getImageData(0, 0, picture.width, picture.height);
        let binary = '';
        for (let at = 0; at < data.length; at += 0x8000)
            binary += String.fromCharCode.apply(null, data.subarray(at, at + 0x8000));
        return [picture.width, picture.height, btoa(binary)];
    });
}

test('"Kopírovat obrázek" puts the drawing on the clipboard, from the menu and from Ctrl+Shift+C', async () => {
    const page = await open();
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: build.server.url });
    const states = [
        [[{ pick: 1, index: 3 }, { pick: 2, index: 2 }, { pick: 4, index: 2 }, { pick: 5, index: 4 }], 'menu'],
        [[{ pick: 1, index: 1 }, { slider: 2, value: 150 }, { slider: 3, value: 300 }], 'keys'],
    ];
    for (const [steps, how] of states) {
        for (const step of steps)
            await pageStep(page, step);
        await page.evaluate(() => navigator.clipboard.writeText('')); // no picture from before
        if (how === 'menu') {
            await page.mouse.click(...await middleOf(page, 'Image1'), { button: 'right' });
            await page.click('#CopyPicture');
        } else {
            await page.keyboard.press('Control+Shift+C');
        }
        const shown = await pixels(page);
        await page.waitForFunction(async () => (await navigator.clipboard.read()).some((item) => item.types.includes('image/png')));
        const [width, height, copied] = await clipboardPicture(page);
        assert.deepEqual([width, height], [150, 425]);
        assert.ok(Buffer.from(copied, 'base64').equals(shown), `${how}: the clipboard holds the drawing`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('a clipboard that refuses the picture, or a browser without one, is told in Czech and harms nothing', async () => {
    const cases = [
        ['refused', () => {
            navigator.clipboard.write = () => Promise.reject(new DOMException('Denied', 'NotAllowedError'));
        }, 'pictureNotCopied'],
        ['no pictures on the clipboard', () => {
            delete window.ClipboardItem;
        }, 'pictureCopyUnsupported'],
    ];
    for (const [what, script, text] of cases) {
        const page = await open({ before: (page) => page.addInitScript(script) });
        await page.focus('#Memo1');
        await page.keyboard.press('Control+Shift+C');
        assert.equal(await page.getAttribute('#MessageDialog', 'role'), 'alertdialog', what);
        assert.equal(await dialogText(page), texts[text], what);
        assert.equal(await focused(page), 'Memo1', `${what}: the focus is back`);
        await assertLessonWorks(page);
        await page.close();
    }
});

// A drawing chosen at random: MoveTo to Ellipse (the pixel's colour is random in each window, and
// the text's glyphs are each window's fonts), with pen and brush and the four coordinates.
function pictureWalk(below) {
    const itemCount = (selector) => build.engine.itemTexts(selector - 1).length;
    const walk = [{ pick: 1, index: below(4) }];
    for (const selector of [2, 3, 4, 5, 6])
        if (below(4) > 0)
            walk.push({ pick: selector, index: below(itemCount(selector)) });
    [150, 300, 150, 300].forEach((maximum, slider) => walk.push({ slider, value: below(maximum + 1) }));
    return walk;
}

test('saved pictures are the desktop\'s files, byte for byte, for seeded states', async () => {
    const seed = Number(process.env.TVAROLAB_WALK_SEED || randomInt(2 ** 32));
    console.log(`picture states from seed ${seed} (TVAROLAB_WALK_SEED=${seed} takes them again)`);
    const below = generator(seed);
    const page = await open({ before: withoutFileDialogs });
    for (let n = 0; n < 6; ++n) {
        const walk = pictureWalk(below);
        const files = join(dir, `pictures${n}`);
        await replayOnDesktop(dir, `pictures${n}`, walk, { files });
        await page.reload();
        await page.waitForSelector('html[data-state="ready"]');
        for (const step of walk)
            await pageStep(page, step);
        for (const [type, suffix] of [[0, 'png'], [1, 'bmp']]) {
            await page.keyboard.press('Control+Shift+S');
            await page.waitForSelector('#MessageDialog[open] #PictureType');
            await page.selectOption('#PictureType', String(type));
            assert.equal(await page.inputValue('#PictureName'), `grafika.${suffix}`, 'the type picked swaps the suffix');
            const [download] = await Promise.all([page.waitForEvent('download'), page.click('#PictureSave')]);
            assert.equal(download.suggestedFilename(), `grafika.${suffix}`);
            const saved = await readFile(await download.path());
            const desktop = await readFile(join(files, `grafika.${suffix}`));
            assert.ok(saved.equals(desktop), `state ${n} ${JSON.stringify(walk)}: the page's ${suffix} is the desktop's`);
        }
    }
    assert.deepEqual(page.errors, []);
    await page.close();
});

// The browser's file system handles, in memory: a folder of files, and each write, close and
// abort logged. fail names a file whose write (or the picker) fails with that error.
function fakeFileSystem({ folder = {}, fail = {} }) {
    const files = new Map(Object.entries(folder).map(([name, text]) => [name, new TextEncoder().encode(text)]));
    const log = [];
    const refuse = (what) => {
        if (fail[what])
            throw new DOMException(fail[what], fail[what]);
    };
    const handle = (name) => ({
        kind: 'file', name,
        async createWritable() {
            refuse(`open ${name}`);
            let data = null;
            return {
                async write(bytes) {
                    refuse(`write ${name}`);
                    data = new Uint8Array(bytes);
                },
                async close() {
                    refuse(`close ${name}`);
                    files.set(name, data);
                    log.push(`close ${name}`);
                },
                async abort() {
                    log.push(`abort ${name}`);
                },
            };
        },
    });
    const directory = {
        kind: 'directory', name: 'projekt',
        async getFileHandle(name, { create = false } = {}) {
            if (!files.has(name)) {
                if (!create)
                    throw new DOMException(name, 'NotFoundError');
                files.set(name, new Uint8Array());
            }
            return handle(name);
        },
        async removeEntry(name) {
            files.delete(name);
            log.push(`remove ${name}`);
        },
    };
    window.showSaveFilePicker = async ({ suggestedName }) => {
        refuse('picker');
        return handle(window.pickedName ?? suggestedName);
    };
    window.showDirectoryPicker = async () => {
        refuse('picker');
        return directory;
    };
    window.fileSystem = {
        log,
        files: () => Object.fromEntries([...files].map(([name, bytes]) => [name, Array.from(bytes)])),
    };
}

const fileSystemOf = (page) => page.evaluate(() => ({ log: window.fileSystem.log, files: window.fileSystem.files() }));

test('a picture through the browser\'s save dialog: the name decides the type; a cancel or a failure changes no file', async () => {
    const cases = [
        // what, the name picked, the failure, the file written (as the engine's type) or the text
        ['PNG', 'grafika.png', {}, 0],
        ['a BMP by its name', 'kresba.BMP', {}, 1],
        ['a name without a suffix is the type offered', 'kresba', {}, 0],
        ['cancelled', 'grafika.png', { picker: 'AbortError' }, 'pictureSaveCancelled'],
        ['a full disk', 'grafika.png', { 'write grafika.png': 'QuotaExceededError' }, 'diskFull'],
        ['a refused file', 'grafika.png', { 'open grafika.png': 'NotAllowedError' }, 'writeRefused'],
    ];
    // The page's drawing as it starts: the sliders' start values, nothing chosen.
    const fresh = new build.engine.Engine();
    fresh.update({ positions: [10, 10, 140, 240], selections: Array(10).fill(-1), edit2: '' });
    for (const [what, name, fail, expected] of cases) {
        const page = await open({ before: (page) => page.addInitScript(fakeFileSystem, { fail }) });
        await page.evaluate((name) => { window.pickedName = name; }, name);
        await page.focus('#Memo1');
        await page.keyboard.press('Control+Shift+S');
        if (typeof expected === 'number') {
            await page.waitForFunction(() => window.fileSystem.log.length > 0);
            const { log, files } = await fileSystemOf(page);
            assert.deepEqual(log, [`close ${name}`], what);
            assert.deepEqual(files[name], Array.from(fresh.pictureFile(expected)), `${what}: the engine's file`);
        } else if (expected === 'pictureSaveCancelled') {
            assert.equal(await statusText(page), texts.pictureSaveCancelled, what);
            assert.deepEqual((await fileSystemOf(page)).log, [], what);
        } else {
            assert.equal(await dialogText(page), build.engine.pictureNotSaved(name, texts[expected]), what);
            const { log, files } = await fileSystemOf(page);
            assert.ok(!log.some((entry) => entry.startsWith('close')), `${what}: nothing written`);
            assert.equal(files[name], undefined, `${what}: no file`);
        }
        assert.equal(await focused(page), 'Memo1', `${what}: the focus is back`);
        await assertLessonWorks(page);
        await page.close();
    }
});

test('the picture dialog of a browser without one: Cancel and Escape save nothing', async () => {
    const page = await open({ before: withoutFileDialogs });
    let downloads = 0;
    page.on('download', () => ++downloads);
    for (const close of [() => page.click('#PictureCancel'), () => page.keyboard.press('Escape')]) {
        await page.focus('#Memo1');
        await page.keyboard.press('Control+Shift+S');
        await page.waitForSelector('#MessageDialog[open] #PictureName');
        await close();
        assert.equal(await statusText(page), texts.pictureSaveCancelled);
        assert.equal(await focused(page), 'Memo1');
    }
    assert.equal(downloads, 0);
    await assertLessonWorks(page);
    await page.close();
});

// The states tst_lazarusproject compiles, as a student reaches them in a window: text typed into
// Edit2 reaches the listing with the next pass, here a slider's step. Edit2 is one line in both
// windows, so the typed text has no line break, and the line edits of the two toolkits take typed
// control characters each its own way, so those are left to the engine's own test.
const typed = 'a \'b\' ´c´ čšž 😀 konec';
const thenPass = (walk) => (walk.some((step) => 'edit2' in step) ? [...walk, { slider: 0, value: 11 }] : walk);
const projectStates = [
    ['nothing chosen', []],
    ...['MoveTo', 'LineTo', 'Rectangle', 'Ellipse', 'Pixels', 'TextOut'].map((name, index) => [name, [{ pick: 1, index }]]),
    ['every property at once', [{ pick: 1, index: 5 }, { pick: 2, index: 1 }, { pick: 3, index: 1 }, { pick: 4, index: 2 },
        { pick: 5, index: 4 }, { pick: 6, index: 2 }, { pick: 8, index: 0 }, { pick: 9, index: 2 }, { pick: 10, index: 4 }]],
    ['font name with a blank and quotes', [{ pick: 1, index: 5 }, { type: 7, text: 'Kid\'s ´Hand´ Mono' }]],
    ['typed text, no command', [{ edit2: typed }]],
    ['typed text, a command chosen', [{ pick: 1, index: 3 }, { edit2: typed }]],
    ['an earlier command\'s form, none chosen now', [{ edit2: 'form1.image1.canvas.TextOut(10,10,´text´);' }]],
    ['a byte out of range', [{ edit2: 'form1.image1.canvas.pixels [1,2]:=RGB(256,0,0);' }]],
    ['typed text of 6 characters', [{ edit2: 'abcdef' }]],
    ['typed text of 7 characters', [{ edit2: 'abcdefg' }]],
].map(([name, walk]) => [name, thenPass(walk)]);

// Free Pascal with Lazarus's component library for no display, as tst_lazarusproject runs it.
function freePascal() {
    const lazarus = '/usr/lib/lazarus';
    const nogui = existsSync(lazarus) && readdirSync(lazarus).sort().reverse().flatMap((version) => {
        const units = join(lazarus, version, 'lcl', 'units');
        return existsSync(units) ? readdirSync(units).filter((target) => target.endsWith('-linux'))
            .map((target) => join(units, target, 'nogui')).filter(existsSync) : [];
    })[0];
    if (!nogui || !existsSync('/usr/bin/fpc'))
        throw new Error('Free Pascal and Lazarus\'s component library are missing: run scripts/setup-deps --tests');
    const lcl = join(nogui, '..');
    const target = readdirSync(join(lcl, '..')).find((name) => join(lcl, '..', name) === lcl) ?? '';
    const lazutils = join(lcl, '..', '..', '..', 'components', 'lazutils', 'lib', target);
    return (folder) => run('/usr/bin/fpc', ['-MObjFPC', '-Scghi', '-vew', '-dLCL', '-dLCLnogui', `-Fu${nogui}`, `-Fu${lcl}`,
        `-Fu${lazutils}`, '-FUlib', 'grafika.lpr'], { cwd: folder, maxBuffer: 1 << 22 });
}

// The random colour of the pixel command differs between the windows; its numbers are compared
// apart from the rest.
const withoutRandomColour = (text) => text.replace(/RGB\(\d+,\d+,\d+\)/g, 'RGB(R,G,B)');

test('the project download unpacks to the desktop\'s project, which Free Pascal compiles', async () => {
    const compile = freePascal();
    const page = await open({ before: withoutFileDialogs });
    for (const [name, walk] of projectStates) {
        const files = join(dir, `project-${projectStates.findIndex((s) => s[0] === name)}`);
        await replayOnDesktop(dir, `project-${name.replace(/\W+/g, '-')}`, walk, { files });
        await page.reload();
        await page.waitForSelector('html[data-state="ready"]');
        for (const step of walk)
            await pageStep(page, step);
        await page.focus('#Memo1');
        await page.keyboard.press('Shift+F10');
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('#SaveProject')]);
        assert.equal(download.suggestedFilename(), texts.projectArchiveName);
        // The procedure's comments are the lines typed text became.
        const commented = (await readFile(join(files, 'project', 'unit1.pas'), 'utf8')).split('\n')
            .filter((line) => line.trimStart().startsWith('//')).length;
        assert.equal(await dialogText(page), build.engine.projectDownloaded(commented), name);
        const unpacked = join(files, 'unpacked');
        await run('python3', ['-c', 'import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1]) as z:\n' +
            '    assert z.testzip() is None\n    z.extractall(sys.argv[2])', await download.path(), unpacked]);
        const desktopNames = (await readdir(join(files, 'project'))).sort();
        assert.deepEqual((await readdir(unpacked)).sort(), desktopNames, name);
        for (const file of desktopNames) {
            const [page, desktop] = await Promise.all([readFile(join(unpacked, file)), readFile(join(files, 'project', file))]);
            if (name === 'Pixels')
                assert.equal(withoutRandomColour(page.toString()), withoutRandomColour(desktop.toString()), `${name}: ${file}`);
            else
                assert.ok(page.equals(desktop), `${name}: ${file} is the desktop's, byte for byte`);
        }
        await mkdir(join(unpacked, 'lib'));
        const { stdout } = await compile(unpacked).catch((error) => {
            throw new Error(`${name}: Free Pascal failed:\n${error.stdout}${error.stderr}`);
        });
        assert.ok(!stdout.includes('Error:'), `${name}: ${stdout}`);
        assert.ok(existsSync(join(unpacked, 'grafika')), `${name}: the program is built`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('the project into a folder: all four files or no change, asked before it replaces one', async () => {
    const names = ['grafika.lpr', 'unit1.pas', 'unit1.lfm', 'grafika.lpi'];
    const cases = [
        // what, the folder, failures, the answer to the question, what happens
        ['an empty folder', {}, {}, null, 'saved'],
        ['a folder with an earlier project, replaced', { 'unit1.pas': 'earlier' }, {}, '#MessageYes', 'saved'],
        ['a folder with an earlier project, kept', { 'unit1.pas': 'earlier' }, {}, '#MessageNo', 'kept'],
        ['the folder pick cancelled', {}, { picker: 'AbortError' }, null, 'cancelled'],
        ['a folder the browser may not write', {}, { picker: 'NotAllowedError' }, null, 'writeRefused'],
        ['a full disk at the third file', { 'unit1.pas': 'earlier' }, { 'write unit1.lfm': 'QuotaExceededError' }, '#MessageYes', 'diskFull'],
    ];
    for (const [what, folder, fail, answer, outcome] of cases) {
        const page = await open({ before: (page) => page.addInitScript(fakeFileSystem, { folder, fail }) });
        await pageStep(page, { pick: 1, index: 3 });
        await page.focus('#Memo1');
        await page.keyboard.press('Shift+F10');
        await page.click('#SaveProject');
        if (answer) {
            assert.equal(await dialogText(page, answer),
                build.engine.projectReplaceQuestion('projekt', Object.keys(folder).join(', ')), what);
        }
        const { files, log } = await (async () => {
            if (outcome === 'saved')
                assert.equal(await dialogText(page), build.engine.projectSaved('projekt', 0), what);
            else if (outcome === 'kept' || outcome === 'cancelled')
                assert.equal(await statusText(page), texts.projectSaveCancelled, what);
            else
                assert.equal(await dialogText(page), build.engine.projectNotSaved(outcome === 'writeRefused' ? '' : 'projekt',
                    texts[outcome]), what);
            return fileSystemOf(page);
        })();
        const before = Object.fromEntries(Object.entries(folder).map(([name, text]) => [name, Array.from(Buffer.from(text))]));
        if (outcome === 'saved') {
            assert.deepEqual(Object.keys(files).sort(), [...names].sort(), what);
            const engine = new build.engine.Engine();
            engine.update({ positions: [10, 10, 140, 240], selections: [3, ...Array(9).fill(-1)], edit2: '' });
            for (const file of engine.projectFiles())
                assert.deepEqual(files[file.name], Array.from(file.bytes), `${what}: ${file.name}`);
        } else {
            assert.deepEqual(files, before, `${what}: the folder is as it was`);
            assert.ok(!log.some((entry) => entry.startsWith('close')), `${what}: no file was put in place`);
        }
        assert.equal(await focused(page), 'Memo1', `${what}: the focus is back`);
        await assertLessonWorks(page);
        await page.close();
    }
});
