// What the tests do with the page's controls, through the DOM contract alone.

// Opens a selector's list with its arrow button and clicks the item at index.
export async function pick(page, name, index) {
    await page.click(`#${name}-arrow`);
    const list = await page.getAttribute(`#${name}`, 'aria-controls');
    await page.click(`#${list} [role="option"] >> nth=${index}`);
}

// The index of a selector's chosen option, -1 for none.
export function chosen(page, name) {
    return page.evaluate((name) => {
        const list = document.getElementById(document.getElementById(name).getAttribute('aria-controls'));
        return [...list.querySelectorAll('[role="option"]')]
            .findIndex((o) => o.getAttribute('aria-selected') === 'true');
    }, name);
}

// The drawing area's pixels, RGBA.
export function pixels(page) {
    return page.evaluate(() => Array.from(
        document.getElementById('Image1').getContext('2d').getImageData(0, 0, 150, 425).data));
}
