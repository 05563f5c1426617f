// The dialogs the menus' commands ask and tell with, modal as the desktop's message boxes, and
// a quiet line for what needs no answer (a save the student cancelled). Texts come from the
// engine; the focus goes back where it was when a dialog closes.

import { byId } from './controls.js';

let dialog = null;
let statusTimer = 0;

function element(tag, properties = {}) {
    return Object.assign(document.createElement(tag), properties);
}

// The one dialog, emptied and filled for each message.
function freshDialog(title, text) {
    if (!dialog) {
        dialog = element('dialog', { id: 'MessageDialog' });
        dialog.setAttribute('aria-labelledby', 'MessageTitle');
        dialog.setAttribute('aria-describedby', 'MessageText');
        document.body.append(dialog);
    }
    dialog.replaceChildren(element('p', { id: 'MessageTitle', className: 'dialog-title', textContent: title }),
        element('p', { id: 'MessageText', textContent: text }));
    return dialog;
}

function buttons(entries) {
    const row = element('p', { className: 'dialog-buttons' });
    for (const { id, text, value } of entries) {
        const button = element('button', { id, type: 'submit', value, textContent: text });
        button.setAttribute('formmethod', 'dialog');
        row.append(button);
    }
    return row;
}

// Shows the dialog and answers its return value once it closes (Escape answers '').
function shown(target, form) {
    return new Promise((resolve) => {
        target.returnValue = '';
        target.addEventListener('close', () => resolve(target.returnValue), { once: true });
        target.showModal();
        (form.querySelector('[autofocus]') ?? form.querySelector('button'))?.focus();
    });
}

function formOf(target, ...content) {
    const form = element('form', { method: 'dialog' });
    form.append(...content);
    target.append(form);
    return form;
}

// A message with OK, as an alert where something failed.
export async function tell(title, text, okText, { failed = true } = {}) {
    const target = freshDialog(title, text);
    target.setAttribute('role', failed ? 'alertdialog' : 'dialog');
    const form = formOf(target, buttons([{ id: 'MessageOk', text: okText, value: 'ok' }]));
    await shown(target, form);
}

// A question answered yes or no; Escape answers no.
export async function ask(title, question, texts) {
    const target = freshDialog(title, question);
    target.setAttribute('role', 'alertdialog');
    const form = formOf(target, buttons([{ id: 'MessageYes', text: texts.yesButton, value: 'yes' },
        { id: 'MessageNo', text: texts.noButton, value: 'no' }]));
    return await shown(target, form) === 'yes';
}

// The picture's name and type, where the browser has no save dialog: the name's own suffix
// decides as in any file dialog, otherwise the type picked, whose suffix is added.
export async function askPictureName(texts, offeredType, typeOfName) {
    const types = texts.pictureTypes;
    const target = freshDialog(texts.savePictureTitle, '');
    target.setAttribute('role', 'dialog');
    target.querySelector('#MessageText').remove();
    target.removeAttribute('aria-describedby');
    const name = element('input', { id: 'PictureName', type: 'text', value: `${texts.pictureName}.${types[offeredType].suffix}`,
        spellcheck: false, autocomplete: 'off', required: true });
    name.setAttribute('autofocus', '');
    const type = element('select', { id: 'PictureType' });
    types.forEach((entry, index) => type.append(element('option', { value: String(index), textContent: entry.filter })));
    type.value = String(offeredType);
    // Picking a type swaps the suffix of a name that has one of the types' suffixes.
    type.addEventListener('change', () => {
        if (typeOfName(name.value) >= 0)
            name.value = name.value.replace(/\.[^./\\]*$/, `.${types[Number(type.value)].suffix}`);
    });
    const field = (label, control) => {
        const row = element('p', { className: 'dialog-field' });
        row.append(element('label', { htmlFor: control.id, textContent: label }), control);
        return row;
    };
    const form = formOf(target, field(texts.fileNameLabel, name), field(texts.fileTypeLabel, type),
        buttons([{ id: 'PictureSave', text: texts.saveButton, value: 'save' },
            { id: 'PictureCancel', text: texts.cancelButton, value: 'cancel' }]));
    form.querySelector('#PictureCancel').formNoValidate = true;
    // Enter saves from the type list too, as from the name field.
    type.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && !event.altKey) {
            event.preventDefault();
            form.requestSubmit(form.querySelector('#PictureSave'));
        }
    });
    // The name selected without its suffix, ready to be typed over.
    name.addEventListener('focus', () => {
        const dot = name.value.lastIndexOf('.');
        name.setSelectionRange(0, dot > 0 ? dot : name.value.length);
    }, { once: true });
    if (await shown(target, form) !== 'save')
        return null;
    const typed = name.value.trim() || texts.pictureName;
    const named = typeOfName(typed);
    if (named >= 0)
        return { name: typed, type: named };
    const chosen = Number(type.value);
    return { name: `${typed.replace(/\.$/, '')}.${types[chosen].suffix}`, type: chosen };
}

// The line for short notes; a live region is read only if it was there before its text.
export function createStatusLine() {
    const line = element('p', { id: 'StatusMessage', className: 'status-message' });
    line.setAttribute('role', 'status');
    byId('Form1').append(line);
}

// A short note that screen readers read when they are free, gone after a while.
export function announce(text) {
    const line = byId('StatusMessage');
    line.textContent = text;
    line.classList.add('shown');
    clearTimeout(statusTimer);
    statusTimer = setTimeout(() => {
        line.classList.remove('shown');
        line.textContent = '';
    }, 5000);
}
