// What the web page's tests share: Debian's Chromium driven by playwright-core, a small static
// server for the folder build, and a page opened once its set-up has ended.
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadEngine } from '../wasm/engine.mjs';

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
// Installed from package-lock.json into the repository's root.
const { chromium } = await import('playwright-core').catch(() => {
    throw new Error('playwright-core is missing: run scripts/setup-deps --tests, then ' +
                    `npm ci --ignore-scripts in ${repoRoot}`);
});
export const webDir = process.env.TVAROLAB_WEB_DIR || join(repoRoot, 'build', 'web');
// The engine built for Node beside the page, to compare the page with.
export const engineFile = process.env.TVAROLAB_WASM_ENGINE ||
    join(webDir, '..', 'wasm-engine', 'tvarolab_engine.js');

// Debian's Chromium, never a downloaded one. Its sandbox refuses to start as root.
export function launch() {
    const executablePath = process.env.TVAROLAB_CHROMIUM || '/usr/bin/chromium';
    if (!existsSync(executablePath))
        throw new Error(`${executablePath} is missing: run scripts/setup-deps --tests`);
    const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
    return chromium.launch({
        executablePath,
        headless: true,
        args: asRoot ? ['--no-sandbox'] : [],
    });
}

const mimeTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.wasm': 'application/wasm',
    '.bmp': 'image/bmp',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.woff': 'font/woff',
    '.woff2': 'font/woff2',
    '.ttf': 'font/ttf',
    '.otf': 'font/otf',
};

// The decoded path of a request's URL, or null where it does not decode.
function pathOf(url) {
    try {
        return decodeURIComponent(new URL(url, 'http://localhost').pathname);
    } catch {
        return null;
    }
}

// Serves the folder root on 127.0.0.1: a name in omit (its path inside root) answers 404, a
// name in replace answers the bytes given instead of the file's. requests lists every path
// asked for, in order.
export async function serve(root, { omit = [], replace = {} } = {}) {
    if (!existsSync(root))
        throw new Error(`${root} is missing: build the page first (the build's target tvarolab_wasm)`);
    const requests = [];
    const server = createServer(async (request, response) => {
        const answer = (status, body, type = 'text/plain; charset=utf-8') => {
            response.writeHead(status, { 'Content-Type': type, 'Cache-Control': 'no-store' });
            response.end(body);
        };
        const path = pathOf(request.url);
        requests.push(path ?? request.url);
        if (path === null)
            return answer(400, 'Bad request');
        const name = normalize(path === '/' ? 'index.html' : path.slice(1));
        const file = resolve(root, name);
        const type = mimeTypes[extname(name).toLowerCase()] || 'application/octet-stream';
        if (!file.startsWith(resolve(root) + sep) || omit.includes(name))
            return answer(404, 'Not found');
        if (Object.hasOwn(replace, name))
            return answer(200, replace[name], type);
        try {
            answer(200, await readFile(file), type);
        } catch {
            answer(404, 'Not found');
        }
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        close: () => new Promise((done) => {
            server.closeAllConnections();
            server.close(done);
        }),
    };
}

// A new page in a context of its own, opened at url, returned once <html> has its data-state
// (ready or cut-short, or unavailable where the page cannot run at all). page.errors collects console errors and uncaught exceptions. before(page)
// runs ahead of the navigation, for routes and init scripts.
export async function openPage(browser, url, { colorScheme = 'light',
                                               viewport = { width: 1024, height: 768 },
                                               hasTouch = false, before } = {}) {
    const page = await browser.newPage({ colorScheme, viewport, hasTouch });
    page.errors = [];
    page.on('console', (message) => {
        if (message.type() === 'error')
            page.errors.push(message.text());
    });
    page.on('pageerror', (error) => page.errors.push(String(error)));
    if (before)
        await before(page);
    await page.goto(url);
    await page.waitForSelector('html[data-state]', { state: 'attached', timeout: 20000 });
    return page;
}

// What most test files share: one browser and a server of the folder build, and with withEngine
// the engine in Node to compare the page with; opened before a file's tests, closed after them.
export async function openFolderBuild({ withEngine = false } = {}) {
    const browser = await launch();
    const server = await serve(join(webDir, 'tvarolab'));
    const engine = withEngine ? await loadEngine(engineFile) : undefined;
    return {
        browser, server, engine,
        async close() {
            await browser.close();
            await server.close();
        },
    };
}
