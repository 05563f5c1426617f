// The button bar steps the command selector as the engine's navigation does, and every click
// runs the pass; the credit banner types its line ten characters a second, set-up cut or not.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { chosen, pick } from './form.mjs';
import { openFolderBuild, openPage, serve, webDir } from './harness.mjs';

const folder = join(webDir, 'tvarolab');
const buttons = [['SpeedButton4', 0], ['SpeedButton3', 1], ['SpeedButton5', 2]]; // start, back, forward
const starts = [-1, 0, 2, 5]; // nothing chosen, the first command, one between, the last

let browser, server, engine, closeAll;
before(async () => ({ browser, server, engine, close: closeAll } = await openFolderBuild({ withEngine: true })));
after(() => closeAll?.());

// Edit1's general form of a command, as the engine writes it.
function generalForm(selection) {
    const lesson = new engine.Engine();
    const view = lesson.update({ positions: [10, 10, 140, 240], selections: [selection, ...Array(9).fill(-1)],
                                 edit2: '' });
    lesson.delete();
    return view.edit1;
}

test('navigation buttons step the command selector and run the pass', async () => {
    const page = await openPage(browser, server.url);
    const commands = engine.itemTexts(0);
    try {
        for (const start of starts) {
            for (const [button, step] of buttons) {
                const row = `${button} from ${start}`;
                if (start >= 0) {
                    await pick(page, 'ComboBox1', start);
                } else { // an edit of the field chooses nothing
                    await page.focus('#ComboBox1');
                    await page.keyboard.press('Control+A');
                    await page.keyboard.insertText('x');
                }
                assert.equal(await chosen(page, 'ComboBox1'), start, row);
                // Typing into the memo runs no pass; the next pass writes the listing over it.
                await page.focus('#Memo1');
                await page.keyboard.press('Control+End');
                await page.keyboard.insertText('\nnapsáno studentem');
                const edit1 = await page.inputValue('#Edit1');

                await page.click(`#${button}`);
                const expected = engine.navigate(start, step);
                assert.equal(await chosen(page, 'ComboBox1'), expected, row);
                assert.equal(await page.inputValue('#ComboBox1'), expected >= 0 ? commands[expected] : 'x', row);
                assert.equal(await page.inputValue('#Edit1'), expected >= 0 ? generalForm(expected) : edit1, row);
                assert.ok(!(await page.inputValue('#Memo1')).includes('napsáno studentem'), `${row}: no pass ran`);
            }
        }
        assert.deepEqual(page.errors, []);
    } finally {
        await page.close();
    }
});

// The banner's ticks over about two seconds, as the page marks them on the banner.
function banner(page, milliseconds) {
    return page.evaluate((milliseconds) => new Promise((done) => {
        const canvas = document.getElementById('Banner');
        const ticks = [];
        const observer = new MutationObserver(() => ticks.push({ position: Number(canvas.dataset.position),
                                                                 at: performance.now() }));
        observer.observe(canvas, { attributes: true, attributeFilter: ['data-position'] });
        setTimeout(() => {
            observer.disconnect();
            done(ticks);
        }, milliseconds);
    }), milliseconds);
}

const BannerLength = ' Napsal tým Tvarolab'.length;
for (const [name, options] of [['after set-up', {}], ['after a set-up cut short', { omit: ['Pocatek.bmp'] }]]) {
    test(`banner ${name}: ten characters a second, one after another`, async () => {
        const cut = await serve(folder, options);
        const page = await openPage(browser, cut.url);
        try {
            assert.equal(await page.getAttribute('#Banner', 'aria-label'), 'Napsal tým Tvarolab');
            const ticks = await banner(page, 2000);
            const positions = ticks.map((t) => t.position);
            assert.ok(ticks.length >= 14 && ticks.length <= 26, `${ticks.length} characters in 2 s`);
            positions.slice(1).forEach((position, i) =>
                assert.equal(position, positions[i] % BannerLength + 1, `tick ${i + 1} of ${positions}`));
            // A busy machine delays a tick now and then; the typical one is 100 ms after the last.
            const gaps = ticks.slice(1).map((t, i) => t.at - ticks[i].at).sort((a, b) => a - b);
            const median = gaps[gaps.length >> 1];
            assert.ok(median >= 80 && median <= 120, `ticks ${median} ms apart`);
        } finally {
            await page.close();
            await cut.close();
        }
    });
}
