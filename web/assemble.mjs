// Puts the page together from its parts, in two forms:
//   the folder (index.html beside its scripts, the engine's module, the glyphs and the fonts),
//   for any web server, with a web app manifest and a service worker that keeps the whole folder
//   for use without the network; and one HTML file with all of it inside, which opens from disk
//   too. Each carries a Content-Security-Policy that allows nothing beyond its own contents.
//
//   node assemble.mjs --web DIR --engine-folder JS --engine-single JS --bundle JS
//        --fonts DIR --glyphs DIR --icon PNG --app-icon PNG... --desktop-entry FILE --out DIR
//
// --icon is the page's small icon; each --app-icon (one a size, 192 and 512 pixels for Chromium)
// goes into the manifest. The manifest's name and description are the desktop entry's Czech ones,
// so that the lesson is called the same wherever it is installed.

import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { parseArgs } from 'node:util';
import { writeWorker } from './offline/precache.mjs';

const options = {
    ...Object.fromEntries(['web', 'engine-folder', 'engine-single', 'bundle', 'fonts', 'glyphs', 'icon',
                           'desktop-entry', 'out']
        .map((name) => [name, { type: 'string' }])),
    'app-icon': { type: 'string', multiple: true },
};
const { values: o } = parseArgs({ options });
for (const name of Object.keys(options))
    if (!o[name]?.length)
        throw new Error(`assemble.mjs: --${name} is missing`);

const Glyphs = ['Pocatek.bmp', 'KrokZpet.bmp', 'Spustit.bmp', 'Zastavit.bmp', 'KrokVpred.bmp'];
const read = (path) => readFileSync(path);
const text = (path) => readFileSync(path, 'utf8');
const template = text(join(o.web, 'index.html'));
const style = text(join(o.web, 'style.css'));
// The fonts the style sheet names, and no others.
const fonts = [...new Set([...style.matchAll(/url\(fonts\/([\w.-]+\.woff2)\)/g)].map((m) => m[1]))];
const hash = (content) => `'sha256-${createHash('sha256').update(content, 'utf8').digest('base64')}'`;
// Inline text must not end its own element early.
const inline = (content) => content.replace(/<\/(script|style)/gi, '<\\/$1');

function page(head) {
    if (!template.includes('<!--head-->'))
        throw new Error('assemble.mjs: index.html has no <!--head--> mark');
    return template.replace('<!--head-->', () => head);
}

// The folder: the modules as they are.
const folder = join(o.out, 'tvarolab');
rmSync(folder, { recursive: true, force: true });
mkdirSync(join(folder, 'fonts'), { recursive: true });
const modules = readdirSync(o.web).filter((name) => name.endsWith('.js'));
for (const name of modules)
    copyFileSync(join(o.web, name), join(folder, name));
copyFileSync(o['engine-folder'], join(folder, 'tvarolab_engine.js'));
copyFileSync(o['engine-folder'].replace(/\.js$/, '.wasm'), join(folder, 'tvarolab_engine.wasm'));
for (const name of fonts)
    copyFileSync(join(o.fonts, name), join(folder, 'fonts', name));
for (const name of Glyphs)
    copyFileSync(join(o.glyphs, name), join(folder, name));
copyFileSync(o.icon, join(folder, 'tvarolab.png'));
writeFileSync(join(folder, 'style.css'), style);

// The manifest: the window's caption, the window's face behind it while it starts, the icons.
function squareSize(path) {
    const png = read(path);
    if (png.toString('latin1', 12, 16) !== 'IHDR' || png.readUInt32BE(16) !== png.readUInt32BE(20))
        throw new Error(`assemble.mjs: ${path} is not a square PNG`);
    return png.readUInt32BE(16);
}
const icons = [{ src: 'tvarolab.png', sizes: squareSize(o.icon) }];
for (const path of o['app-icon']) {
    const size = squareSize(path);
    copyFileSync(path, join(folder, `tvarolab-${size}.png`));
    icons.push({ src: `tvarolab-${size}.png`, sizes: size });
}
// The light scheme's colours of the style sheet: a manifest has one of each.
function colour(name) {
    const found = style.match(new RegExp(`--${name}:\\s*(#[0-9a-f]{6})`, 'i'));
    if (!found)
        throw new Error(`assemble.mjs: style.css names no --${name}`);
    return found[1];
}
// A key of the desktop entry, in Czech where it has a Czech one.
function entry(key) {
    const lines = text(o['desktop-entry']).split('\n');
    const value = (name) => lines.find((line) => line.startsWith(`${name}=`))?.slice(name.length + 1).trim();
    const found = value(`${key}[cs]`) ?? value(key);
    if (!found)
        throw new Error(`assemble.mjs: the desktop entry has no ${key}`);
    return found;
}
writeFileSync(join(folder, 'manifest.webmanifest'), JSON.stringify({
    id: './',
    name: entry('Name'),
    short_name: entry('Name'),
    description: entry('Comment'),
    lang: 'cs',
    dir: 'ltr',
    start_url: './',
    scope: './',
    display: 'standalone',
    background_color: colour('page'),
    theme_color: colour('caption'),
    icons: icons.map(({ src, sizes }) => ({ src, sizes: `${sizes}x${sizes}`, type: 'image/png', purpose: 'any' })),
}, null, 4) + '\n');

const folderPolicy = [
    "default-src 'none'", "script-src 'self' 'wasm-unsafe-eval'", "style-src 'self'",
    "font-src 'self'", "img-src 'self'", "connect-src 'self'", "manifest-src 'self'", "worker-src 'self'",
    "base-uri 'none'", "form-action 'none'",
].join('; ');
writeFileSync(join(folder, 'index.html'), page([
    `<meta http-equiv="Content-Security-Policy" content="${folderPolicy}">`,
    '<link rel="icon" href="tvarolab.png">',
    '<link rel="manifest" href="manifest.webmanifest">',
    '<link rel="stylesheet" href="style.css">',
    // The fonts are needed before the first text is measured; a browser would fetch them later.
    ...fonts.map((name) => `<link rel="preload" href="fonts/${name}" as="font" type="font/woff2" crossorigin>`),
    '<script src="start.js"></script>',
    '<script src="tvarolab_engine.js"></script>',
    // Every module asked for at once, not one import after the other.
    ...modules.filter((name) => name !== 'start.js' && name !== 'main.js')
        .map((name) => `<link rel="modulepreload" href="${name}">`),
    '<script type="module" src="main.js"></script>',
].join('\n')));
// Last, when every other file of the folder is there: the worker lists them all.
writeWorker(folder);

// The single file: the fonts, the icon and the glyphs as data, the scripts as classic ones.
const dataUri = (type, bytes) => `data:${type};base64,${bytes.toString('base64')}`;
let singleStyle = style;
for (const name of fonts)
    singleStyle = singleStyle.replaceAll(`url(fonts/${name})`, `url(${dataUri('font/woff2', read(join(o.fonts, name)))})`);
const scripts = [text(join(o.web, 'start.js')), text(o['engine-single']), text(o.bundle)].map(inline);
const styleText = inline(singleStyle);
const singlePolicy = [
    "default-src 'none'", `script-src ${scripts.map(hash).join(' ')} 'wasm-unsafe-eval'`,
    `style-src ${hash(styleText)}`, 'font-src data:', 'img-src data:', 'connect-src data:',
    "base-uri 'none'", "form-action 'none'",
].join('; ');
const files = Glyphs.map((name) =>
    `<script type="application/base64" data-file="${name}">${read(join(o.glyphs, name)).toString('base64')}</script>`);
writeFileSync(join(o.out, 'tvarolab.html'), page([
    `<meta http-equiv="Content-Security-Policy" content="${singlePolicy}">`,
    `<link rel="icon" href="${dataUri('image/png', read(o.icon))}">`,
    `<style>${styleText}</style>`,
    ...files,
    ...scripts.map((script) => `<script>${script}</script>`),
].join('\n')));
