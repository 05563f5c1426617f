// The window's menus beyond the lesson: the picture's menu on Image1 (copy, save as PNG or BMP)
// and Memo1's menu with the project export. They open with the right button, the menu key,
// Shift+F10 or a long press, and work as menus do (WAI-ARIA's menu pattern). Every text, file
// type and file comes from the engine, so the files are the desktop's, byte for byte.

import { byId } from './controls.js';
import { ask, askPictureName, announce, createStatusLine, tell } from './dialogs.js';

const LongPress = 600; // ms a finger rests before the picture's menu opens beside the loupe
const LongPressSlop = 8; // CSS pixels it may wander meanwhile

// A menu of commands, made once and shown again for each opening. An item with checked() is a
// toggle: a menuitemcheckbox whose mark follows checked(), which its run() turns over.
class Menu {
    constructor(id, label, items) {
        this.element = document.createElement('div');
        Object.assign(this.element, { id, className: 'menu', hidden: true });
        this.element.setAttribute('role', 'menu');
        this.element.setAttribute('aria-label', label);
        this.items = [];
        for (const item of items) {
            if (!item) {
                const separator = document.createElement('div');
                separator.setAttribute('role', 'separator');
                separator.className = 'menu-separator';
                this.element.append(separator);
                continue;
            }
            const entry = document.createElement('div');
            Object.assign(entry, { id: item.id, className: 'menu-item', tabIndex: -1 });
            entry.setAttribute('role', item.checked ? 'menuitemcheckbox' : 'menuitem');
            const text = document.createElement('span');
            text.textContent = item.text;
            entry.append(text);
            if (item.keys) {
                const keys = document.createElement('span');
                keys.className = 'menu-keys';
                keys.textContent = item.keys.shown;
                keys.setAttribute('aria-hidden', 'true');
                entry.append(keys);
                entry.setAttribute('aria-keyshortcuts', item.keys.aria);
            }
            const record = { ...item, entry };
            this.showChecked(record);
            entry.addEventListener('click', () => {
                // A press that began elsewhere (the long press that opened the menu) is no choice.
                if (this.armed)
                    this.choose(this.items.indexOf(record));
            });
            entry.addEventListener('pointermove', () => {
                if (!this.isDisabled(record))
                    entry.focus({ preventScroll: true });
            });
            this.items.push(record);
            this.element.append(entry);
        }
        this.element.addEventListener('pointerdown', (event) => {
            this.armed = true;
            event.stopPropagation();
        });
        this.element.addEventListener('contextmenu', (event) => event.preventDefault());
        this.element.addEventListener('keydown', (event) => this.key(event));
        this.element.addEventListener('focusout', (event) => {
            if (!this.element.hidden && !this.element.contains(event.relatedTarget))
                this.close(false);
        });
        byId('Form1').append(this.element);
    }

    get isOpen() {
        return !this.element.hidden;
    }

    showChecked(item) {
        if (item.checked)
            item.entry.setAttribute('aria-checked', String(item.checked()));
    }

    isDisabled(item) {
        return item.enabled ? !item.enabled() : false;
    }

    // Opens with its top left corner at (x, y) in the page's coordinates, inside the window.
    open(x, y, returnFocus) {
        const form = byId('Form1');
        const box = form.getBoundingClientRect();
        const scale = box.width / form.offsetWidth || 1;
        for (const item of this.items) {
            item.entry.setAttribute('aria-disabled', String(this.isDisabled(item)));
            this.showChecked(item);
        }
        this.returnFocus = returnFocus;
        this.armed = false;
        this.element.hidden = false;
        const left = Math.min((x - box.left) / scale, form.offsetWidth - this.element.offsetWidth);
        const top = Math.min((y - box.top) / scale, form.offsetHeight - this.element.offsetHeight);
        this.element.style.left = `${Math.max(0, Math.round(left))}px`;
        this.element.style.top = `${Math.max(0, Math.round(top))}px`;
        this.focusItem(0, 1);
        this.outside ??= (event) => {
            if (!this.element.contains(event.target))
                this.close(false);
        };
        document.addEventListener('pointerdown', this.outside, true);
    }

    close(restoreFocus = true) {
        if (this.element.hidden)
            return;
        this.element.hidden = true;
        document.removeEventListener('pointerdown', this.outside, true);
        if (restoreFocus)
            this.returnFocus?.focus({ preventScroll: true });
    }

    // The first item from index on, in direction, that can be chosen.
    focusItem(index, direction) {
        const count = this.items.length;
        for (let step = 0; step < count; ++step) {
            const item = this.items[(((index + direction * step) % count) + count) % count];
            if (!this.isDisabled(item)) {
                item.entry.focus({ preventScroll: true });
                return;
            }
        }
        this.element.tabIndex = -1;
        this.element.focus({ preventScroll: true });
    }

    key(event) {
        const at = this.items.findIndex((item) => item.entry === document.activeElement);
        const moves = { ArrowDown: [at + 1, 1], ArrowUp: [at - 1, -1], Home: [0, 1], End: [this.items.length - 1, -1] };
        if (moves[event.key]) {
            this.focusItem(...moves[event.key]);
        } else if ((event.key === 'Enter' || event.key === ' ') && at >= 0) {
            this.choose(at);
        } else if (event.key === 'Escape' || event.key === 'Tab') {
            this.close();
        } else {
            return;
        }
        event.preventDefault();
        event.stopPropagation();
    }

    // The command runs once the menu is closed and the focus is back where it was, as the
    // desktop's do: its dialog then returns the focus there too.
    choose(index) {
        const item = this.items[index];
        if (!item || this.isDisabled(item))
            return;
        // A toggle closes the menu too, as the desktop's menus do on any choice.
        this.close();
        item.run();
        this.showChecked(item);
    }
}

// Opens menu for control from the right button, the menu key, Shift+F10 and a long press.
function openWith(control, menu, allowed = () => true) {
    const atMiddle = () => {
        const box = control.getBoundingClientRect();
        return [box.left + box.width / 2, box.top + box.height / 2];
    };
    control.addEventListener('contextmenu', (event) => {
        event.preventDefault();
        if (!allowed())
            return;
        // A keyboard's menu event comes at the control's corner or nowhere; the platform opens it
        // in the middle of the control.
        const fromKeyboard = event.button !== 2 && event.pointerType !== 'touch' && event.pointerType !== 'pen' &&
            event.detail === 0 && event.clientX === 0 && event.clientY === 0;
        const [x, y] = fromKeyboard ? atMiddle() : [event.clientX, event.clientY];
        menu.open(x, y, document.activeElement === document.body ? control : document.activeElement);
    });
    control.addEventListener('keydown', (event) => {
        if ((event.key === 'F10' && event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey) ||
            event.key === 'ContextMenu') {
            event.preventDefault();
            if (allowed())
                menu.open(...atMiddle(), control);
        }
    });
    // A touch screen's long press (a browser that makes it a menu event of its own gets there
    // first). The loupe stays while the finger does: a finger that moves on was after the loupe,
    // and the menu closes again; one lifted leaves the menu open.
    let press = null;
    const cancel = () => {
        if (press)
            clearTimeout(press.timer);
        press = null;
    };
    control.addEventListener('pointerdown', (event) => {
        cancel();
        if (event.pointerType === 'mouse' || !event.isPrimary || !allowed())
            return;
        const { clientX: x, clientY: y, pointerId } = event;
        press = { x, y, pointerId, opened: false, timer: setTimeout(() => {
            if (!menu.isOpen)
                menu.open(x, y, document.activeElement === document.body ? control : document.activeElement);
            press.opened = true;
        }, LongPress) };
    });
    control.addEventListener('pointermove', (event) => {
        if (!press || event.pointerId !== press.pointerId ||
            Math.hypot(event.clientX - press.x, event.clientY - press.y) <= LongPressSlop)
            return;
        if (press.opened)
            menu.close(false);
        cancel();
    });
    for (const type of ['pointerup', 'pointercancel'])
        control.addEventListener(type, (event) => {
            if (press && event.pointerId === press.pointerId)
                cancel();
        });
    control.addEventListener('contextmenu', () => {
        if (press)
            press.opened = true; // the browser's own long press opened it
    });
}

// Why a browser refused to write, in Czech.
function reasonOf(error, texts) {
    if (error?.name === 'QuotaExceededError')
        return texts.diskFull;
    if (error?.name === 'NotAllowedError' || error?.name === 'SecurityError')
        return texts.writeRefused;
    return String(error?.message || error);
}

const cancelled = (error) => error?.name === 'AbortError';

// Hands bytes to the browser's downloads under name.
function download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}

// A file's bytes written through the browser's swap file: the file changes only when all of it is
// written, and an abort leaves it as it was.
async function writeWhole(handle, bytes) {
    const writable = await handle.createWritable();
    try {
        await writable.write(bytes);
    } catch (error) {
        await writable.abort().catch(() => {});
        throw error;
    }
    return writable;
}

// caption: the window's, which the desktop's message boxes carry; aids: the picture menu's
// toggles of the view's aids.
export function connectMenus(module, engine, { pictureReady, caption, aids = [] }) {
    const texts = module.menus();
    const types = texts.pictureTypes;
    const keys = (letter) => ({ shown: `Ctrl+Shift+${letter}`, aria: `Control+Shift+${letter}` });
    let offeredType = 0; // the type last saved, offered next
    const image = byId('Image1');
    const memo = byId('Memo1');
    createStatusLine();

    async function copyPicture() {
        const bytes = engine.pictureFile(0); // the picture as it is now, whatever the wait
        if (typeof ClipboardItem === 'undefined' || !navigator.clipboard?.write) {
            tell(caption, texts.pictureCopyUnsupported, texts.okButton);
            return;
        }
        try {
            await navigator.clipboard.write([new ClipboardItem({ [types[0].mediaType]: new Blob([bytes], { type: types[0].mediaType }) })]);
        } catch {
            tell(caption, texts.pictureNotCopied, texts.okButton);
        }
    }

    async function savePicture() {
        // As it was when the student chose to save it.
        const files = types.map((_, index) => engine.pictureFile(index));
        const offered = types[offeredType];
        if (typeof window.showSaveFilePicker === 'function') {
            let handle;
            try {
                const ordered = [offered, ...types.filter((type) => type !== offered)];
                handle = await window.showSaveFilePicker({
                    id: 'tvarolab-picture',
                    suggestedName: `${texts.pictureName}.${offered.suffix}`,
                    types: ordered.map((type) => ({ description: type.filter, accept: { [type.mediaType]: [`.${type.suffix}`] } })),
                });
            } catch (error) {
                if (cancelled(error))
                    announce(texts.pictureSaveCancelled);
                else
                    tell(texts.savePictureTitle, module.pictureNotSaved(`${texts.pictureName}.${offered.suffix}`, reasonOf(error, texts)), texts.okButton);
                return;
            }
            const named = module.pictureTypeOfName(handle.name);
            const type = named >= 0 ? named : offeredType;
            try {
                await (await writeWhole(handle, files[type])).close();
                offeredType = type;
            } catch (error) {
                tell(texts.savePictureTitle, module.pictureNotSaved(handle.name, reasonOf(error, texts)), texts.okButton);
            }
            return;
        }
        // No file dialog in this browser: the name and type are asked here, the file downloaded.
        const choice = await askPictureName(texts, offeredType, (name) => module.pictureTypeOfName(name));
        if (!choice) {
            announce(texts.pictureSaveCancelled);
            return;
        }
        offeredType = choice.type;
        download(choice.name, files[choice.type], types[choice.type].mediaType);
    }

    // Into a folder the student picks, where the browser can write one; all four files or none
    // that were not there before.
    async function saveIntoFolder(files, commented) {
        let folder;
        try {
            folder = await window.showDirectoryPicker({ id: 'tvarolab-project', mode: 'readwrite' });
        } catch (error) {
            if (cancelled(error))
                announce(texts.projectSaveCancelled);
            else
                tell(caption, module.projectNotSaved('', reasonOf(error, texts)), texts.okButton);
            return;
        }
        const existing = [];
        try {
            for (const file of files) {
                try {
                    await folder.getFileHandle(file.name);
                    existing.push(file.name);
                } catch (error) {
                    if (error?.name !== 'NotFoundError')
                        throw error;
                }
            }
        } catch (error) {
            tell(caption, module.projectNotSaved(folder.name, reasonOf(error, texts)), texts.okButton);
            return;
        }
        if (existing.length > 0 &&
            !await ask(texts.projectFolderTitle, module.projectReplaceQuestion(folder.name, existing.join(', ')), texts)) {
            announce(texts.projectSaveCancelled);
            return;
        }
        // Every file is written to its swap file first; only then are they put in place, each in
        // one step. A failure before that leaves the folder as it was.
        const writables = [];
        const created = [];
        try {
            for (const file of files) {
                const handle = await folder.getFileHandle(file.name, { create: true });
                if (!existing.includes(file.name))
                    created.push(file.name);
                writables.push(await writeWhole(handle, file.bytes));
            }
            for (const writable of writables.splice(0))
                await writable.close();
        } catch (error) {
            for (const writable of writables)
                await writable.abort().catch(() => {});
            for (const name of created)
                await folder.removeEntry(name).catch(() => {});
            tell(caption, module.projectNotSaved(folder.name, reasonOf(error, texts)), texts.okButton);
            return;
        }
        tell(caption, module.projectSaved(folder.name, commented), texts.okButton, { failed: false });
    }

    async function saveProject() {
        const files = engine.projectFiles();
        const commented = engine.projectCommentedLines();
        if (typeof window.showDirectoryPicker === 'function') {
            await saveIntoFolder(files, commented);
            return;
        }
        const now = new Date();
        download(texts.projectArchiveName, engine.projectArchive([now.getFullYear(), now.getMonth() + 1, now.getDate(),
            now.getHours(), now.getMinutes(), now.getSeconds()]), 'application/zip');
        tell(caption, module.projectDownloaded(commented), texts.okButton, { failed: false });
    }

    // Whatever a browser throws besides is told, not lost.
    const run = (command) => () => {
        command().catch((error) => tell(caption, String(error?.message || error), texts.okButton));
    };
    const pictureMenu = new Menu('PictureMenu', texts.savePictureTitle, [
        { id: 'CopyPicture', text: texts.copyPicture, keys: keys(texts.copyPictureKey), run: run(copyPicture) },
        { id: 'SavePicture', text: texts.savePicture, keys: keys(texts.savePictureKey), run: run(savePicture) },
        ...(aids.length ? [null, ...aids] : []),
    ]);
    const selection = () => memo.value.slice(memo.selectionStart, memo.selectionEnd);
    const memoMenu = new Menu('Memo1Menu', texts.saveProject, [
        { id: 'Memo1Copy', text: texts.copyText, enabled: () => selection() !== '', run: () => {
            if (!document.execCommand('copy'))
                navigator.clipboard?.writeText(selection()).catch(() => {});
        } },
        { id: 'Memo1SelectAll', text: texts.selectAll, run: () => memo.select() },
        null,
        { id: 'SaveProject', text: texts.saveProject, run: run(saveProject) },
    ]);
    memoMenu.items.find((item) => item.id === 'Memo1Copy').entry.setAttribute('aria-keyshortcuts', 'Control+C');

    // The picture's menu and its keys exist once the drawing area is set up, as on the desktop.
    openWith(image, pictureMenu, pictureReady);
    openWith(memo, memoMenu);
    image.setAttribute('aria-haspopup', 'menu');
    memo.setAttribute('aria-haspopup', 'menu');
    // A click on the drawing area leaves the focus where it is, as the desktop's; Tab reaches it.
    image.addEventListener('mousedown', (event) => event.preventDefault());
    document.addEventListener('keydown', (event) => {
        if (!event.ctrlKey || !event.shiftKey || event.altKey || event.metaKey || !pictureReady())
            return;
        const letter = event.key.toUpperCase();
        const command = letter === texts.copyPictureKey ? copyPicture : letter === texts.savePictureKey ? savePicture : null;
        if (!command)
            return;
        event.preventDefault();
        pictureMenu.close(false);
        run(command)();
    });
    return { pictureMenu, memoMenu };
}
