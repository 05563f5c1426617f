// What a page meets in the wild: a mangled address, markup typed into its fields, a browser
// without WebAssembly or JavaScript, storage that refuses to be touched.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { openFolderBuild, openPage, webDir } from './harness.mjs';

const czech = /[áčďéěíňóřšťúůýž]/i;
const singleFile = () => pathToFileURL(join(webDir, 'tvarolab.html')).href;

// The same 10 kB every run, of every printable ASCII character and some beyond.
function junk(length) {
    let text = '';
    for (let seed = 7; text.length < length;) {
        seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
        const code = 32 + (seed >>> 16) % 96;
        text += code === 127 ? 'ž' : String.fromCharCode(code);
    }
    return text;
}

let browser, server, closeAll;
before(async () => ({ browser, server, close: closeAll } = await openFolderBuild()));
after(() => closeAll?.());

// Uncaught exceptions and console errors, but not a refused request's own report.
const thrown = (page) => page.errors.filter((e) => !e.startsWith('Failed to load resource'));

const addresses = [
    ['a query that does not decode', '?%%%'],
    ['markup in the fragment', '#<script>window.__xss=1</script>'],
    ['10 kB of junk in the query', `?${encodeURIComponent(junk(10000))}`],
    ['10 kB of junk in the fragment', `#${junk(10000)}`],
];
for (const [name, suffix] of addresses) {
    for (const [build, url] of [['folder build', () => server.url], ['single file', singleFile]]) {
        test(`${build}, ${name}: starts as ever`, async () => {
            const page = await openPage(browser, url() + suffix);
            try {
                assert.equal(await page.getAttribute('html', 'data-state'), 'ready');
                assert.equal(await page.evaluate(() => window.__xss), undefined);
                assert.deepEqual(thrown(page), []);
            } finally {
                await page.close();
            }
        });
    }
}

const markup = '<img src=x onerror="window.__xss=1">';
const fields = ['Edit1', 'Edit2', 'Memo1', 'Memo2',
                ...Array.from({ length: 10 }, (_, i) => `ComboBox${i + 1}`)];
test('markup pasted into every text field stays text', async () => {
    const page = await openPage(browser, server.url);
    try {
        for (const field of fields) {
            await page.focus(`#${field}`);
            await page.keyboard.insertText(markup); // as a paste: one input event
            // A pass that writes the typed text back into the page must write it as text.
            assert.equal(await page.evaluate(() => window.__xss), undefined, field);
            assert.equal(await page.locator('img').count(), 0, `an img element after ${field}`);
        }
        await page.waitForTimeout(100); // an image's error would have fired by now
        assert.equal(await page.evaluate(() => window.__xss), undefined);
        assert.equal(await page.locator('img').count(), 0);
        assert.deepEqual(thrown(page), []);
    } finally {
        await page.close();
    }
});

// The message is in Czech and visible; the lesson does not pretend to be ready.
async function assertMessage(page, about) {
    const message = page.getByText(about).first();
    await message.waitFor({ state: 'visible', timeout: 10000 });
    assert.match(await message.textContent(), czech);
    assert.notEqual(await page.getAttribute('html', 'data-state'), 'ready');
}

for (const [build, url] of [['folder build', () => server.url], ['single file', singleFile]]) {
    test(`${build} without WebAssembly says so in Czech`, async () => {
        const page = await browser.newPage();
        try {
            await page.addInitScript(() => { delete globalThis.WebAssembly; });
            await page.goto(url());
            await assertMessage(page, /WebAssembly/);
        } finally {
            await page.close();
        }
    });

    test(`${build} without JavaScript says so in Czech`, async () => {
        const context = await browser.newContext({ javaScriptEnabled: false });
        try {
            const page = await context.newPage();
            await page.goto(url());
            await assertMessage(page, /JavaScript/);
        } finally {
            await context.close();
        }
    });

    test(`${build} starts with storage that throws`, async () => {
        const page = await openPage(browser, url(), {
            before: (page) => page.addInitScript(() => {
                for (const name of ['localStorage', 'sessionStorage'])
                    Object.defineProperty(window, name, {
                        get() { throw new DOMException('Přístup odepřen', 'SecurityError'); },
                    });
            }),
        });
        try {
            assert.equal(await page.getAttribute('html', 'data-state'), 'ready');
            assert.deepEqual(thrown(page), []);
        } finally {
            await page.close();
        }
    });
}
