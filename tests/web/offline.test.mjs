// The folder build from a server: an app Chromium can install, that starts again with the server
// gone, and whose next build replaces it whole; a page is always one build, never a mix. The
// single file registers no worker, not even from a server.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { writeWorker } from '../../web/offline/precache.mjs';
import { pick } from './form.mjs';
import { launch, openPage, serve, webDir } from './harness.mjs';

const folder = join(webDir, 'tvarolab');

// Two builds of the same page, A and B, told apart by a mark in index.html and one in a module,
// each with its own worker. deploy puts B's changed files on a server of A, but those in kept.
let browser, scratch;
const builds = {};
before(async () => {
    browser = await launch();
    scratch = mkdtempSync(join(tmpdir(), 'tvarolab-offline-'));
    for (const name of ['A', 'B']) {
        const dir = join(scratch, name);
        cpSync(folder, dir, { recursive: true });
        const mark = (file, change) => writeFileSync(join(dir, file), change(readFileSync(join(dir, file), 'utf8')));
        mark('index.html', (text) => text.replace('<html lang="cs"', `<html lang="cs" data-build="${name}"`));
        mark('main.js', (text) => `${text}\ndocument.documentElement.dataset.moduleBuild = '${name}';\n`);
        builds[name] = { dir, ...writeWorker(dir) };
    }
});
after(async () => {
    await browser?.close();
    if (scratch)
        rmSync(scratch, { recursive: true, force: true });
});

function deploy(replace, kept = []) {
    const { A, B } = builds;
    for (const name of [...Object.keys(B.files).filter((name) => A.files[name] !== B.files[name]), 'sw.js'])
        if (name !== './' && !kept.includes(name))
            replace[name] = readFileSync(join(B.dir, name));
}

// A new page in context, as the harness opens one; page.fromNetwork lists the lesson's files it
// got from the server and not from the worker.
async function open(context, url) {
    const page = await context.newPage();
    page.errors = [];
    page.fromNetwork = [];
    page.on('console', (message) => message.type() === 'error' && page.errors.push(message.text()));
    page.on('pageerror', (error) => page.errors.push(String(error)));
    page.on('response', (response) => response.fromServiceWorker() || page.fromNetwork.push(new URL(response.url()).pathname));
    await page.goto(url);
    await page.waitForSelector('html[data-state]', { state: 'attached', timeout: 20000 });
    return page;
}

// Which build a page is of, by its two marks, and whether the worker gave it all of its files.
const buildOf = async (page) => ({
    ...await page.evaluate(() => ({ page: document.documentElement.dataset.build,
                                     module: document.documentElement.dataset.moduleBuild })),
    fromWorker: page.fromNetwork.length === 0,
    state: await page.getAttribute('html', 'data-state'),
});
const whole = (name) => ({ page: name, module: name, fromWorker: true, state: 'ready' });

// Waits for the worker the page registered to be active: where its install fails, that never
// comes, and the wait ends as the harness's waits do.
const activated = (page) => page.evaluate(async () => {
    for (let tries = 0; tries < 200; ++tries) {
        if ((await navigator.serviceWorker.getRegistration())?.active?.state === 'activated')
            return;
        await new Promise((done) => setTimeout(done, 100));
    }
    throw new Error('no worker became active in 20 s');
});

// Asks the server for a new worker and waits until it has installed or failed: 'waiting' where a
// new build waits to take over, 'none' where there is none.
const checkForUpdate = (page) => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing;
    if (worker)
        await new Promise((done) => {
            const settled = () => worker.state !== 'installing' && done();
            worker.addEventListener('statechange', settled);
            settled();
        });
    return registration.waiting ? 'waiting' : 'none';
});

// The versions of the builds whose caches the origin holds.
const cachedBuilds = (page) => page.evaluate(async () => (await caches.keys()).map((name) => name.split(' ').at(-1)).sort());

async function closeAll(context) {
    for (const page of context.pages())
        await page.close();
}

test('the folder build is installable, and its manifest is the lesson\'s', async () => {
    const server = await serve(folder);
    const page = await openPage(browser, server.url);
    try {
        await activated(page);
        const cdp = await page.context().newCDPSession(page);
        const { errors, data } = await cdp.send('Page.getAppManifest');
        assert.deepEqual(errors, []);
        assert.ok(data, `no manifest came: ${page.errors.join('; ')}`);
        const { icons, description, background_color, theme_color, ...named } = JSON.parse(data);
        assert.deepEqual(named, { id: './', name: 'Tvarolab', short_name: 'Tvarolab', lang: 'cs', dir: 'ltr',
                                  start_url: './', scope: './', display: 'standalone' });
        assert.match(description, /[áčďéěíňóřšťúůýž]/);
        for (const colour of [background_color, theme_color])
            assert.match(colour, /^#[0-9a-f]{6}$/i);
        // Each icon is the size it says.
        for (const { src, sizes } of icons) {
            const png = readFileSync(join(folder, src));
            assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, sizes, src);
        }
        // Playwright's contexts are off the record, where Chromium installs nothing; any other
        // reason is the page's.
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors.filter(({ errorId }) => errorId !== 'in-incognito'), []);
        assert.deepEqual(page.errors, []);
    } finally {
        await page.close();
        await server.close();
    }
});

test('the single file from a server registers no worker', async () => {
    const server = await serve(webDir);
    const page = await openPage(browser, `${server.url}tvarolab.html`, {
        before: (page) => page.addInitScript(() => {
            globalThis.registered = [];
            if (navigator.serviceWorker)
                navigator.serviceWorker.register = (...args) => {
                    globalThis.registered.push(args);
                    return Promise.reject(new Error('not here'));
                };
        }),
    });
    try {
        await page.waitForLoadState('load');
        assert.equal(await page.getAttribute('html', 'data-state'), 'ready');
        assert.deepEqual(await page.evaluate(() => globalThis.registered), []);
        assert.equal(await page.$('link[rel="manifest"]'), null);
    } finally {
        await page.close();
        await server.close();
    }
});

test('once kept, the lesson starts and runs with the server gone', async () => {
    const server = await serve(folder);
    const context = await browser.newContext();
    try {
        await activated(await open(context, server.url));
        const page = await open(context, server.url);
        assert.deepEqual(page.fromNetwork, []);
        // What is not of the build goes to the server as it is.
        assert.equal(await page.evaluate(() => fetch('elsewhere.txt').then((response) => response.status)), 404);
        assert.ok(server.requests.includes('/elsewhere.txt'));
        page.errors.length = 0; // the console's note of that 404

        await server.close();
        await context.setOffline(true);
        // The folder's address and its index.html, reloaded and opened anew.
        await page.reload();
        await page.waitForSelector('html[data-state]', { state: 'attached', timeout: 20000 });
        const again = await open(context, `${server.url}index.html`);
        for (const opened of [page, again]) {
            assert.equal(await opened.getAttribute('html', 'data-state'), 'ready', opened.url());
            await pick(opened, 'ComboBox1', 2); // a rectangle, which the slider moves
            const memo1 = await opened.inputValue('#Memo1');
            await opened.focus('#TrackBar2');
            await opened.keyboard.press('End');
            assert.equal(await opened.textContent('#Label10'), 'X0 = 150');
            assert.notEqual(await opened.inputValue('#Memo1'), memo1, 'the listing stayed');
            assert.deepEqual(opened.errors, []);
        }
    } finally {
        await context.close();
        await server.close();
    }
});

test('a new build takes over whole, once no page of the old one is open', async () => {
    const replace = {};
    const server = await serve(builds.A.dir, { replace });
    const context = await browser.newContext();
    try {
        await activated(await open(context, server.url));
        const a = await open(context, server.url);
        assert.deepEqual(await buildOf(a), whole('A'));

        deploy(replace);
        // While a page of A is open, every page is A; B waits in a cache of its own.
        const opened = await open(context, server.url);
        assert.equal(await checkForUpdate(opened), 'waiting');
        await a.reload();
        await a.waitForSelector('html[data-state]', { state: 'attached', timeout: 20000 });
        for (const page of [opened, a, await open(context, `${server.url}index.html`)])
            assert.deepEqual(await buildOf(page), whole('A'), page.url());
        assert.deepEqual(await cachedBuilds(a), [builds.A.version, builds.B.version].sort());

        await closeAll(context);
        const b = await open(context, server.url);
        assert.deepEqual(await buildOf(b), whole('B'));
        assert.deepEqual(await cachedBuilds(b), [builds.B.version]);
    } finally {
        await context.close();
        await server.close();
    }
});

// A server half way through a copy of B: the install fails, and A goes on as it was.
for (const { fault, omit, kept } of [
    { fault: 'a file missing', omit: ['tvarolab_engine.wasm'], kept: [] },
    { fault: 'a file still of the old build', omit: [], kept: ['main.js'] },
]) {
    test(`a new build with ${fault} leaves the old one in charge`, async () => {
        const replace = {}, omitted = [];
        const server = await serve(builds.A.dir, { replace, omit: omitted });
        const context = await browser.newContext();
        try {
            await activated(await open(context, server.url));
            deploy(replace, kept);
            omitted.push(...omit);
            const page = await open(context, server.url);
            assert.equal(await checkForUpdate(page), 'none');
            assert.deepEqual(await buildOf(page), whole('A'));
            assert.deepEqual(await cachedBuilds(page), [builds.A.version]);

            await closeAll(context);
            assert.deepEqual(await buildOf(await open(context, server.url)), whole('A'));
        } finally {
            await context.close();
            await server.close();
        }
    });
}
