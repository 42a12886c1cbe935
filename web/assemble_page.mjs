// Fills the page template with texts and whole files, so that one HTML file holds everything the
// page needs. Usage:
//   node assemble_page.mjs OUTPUT TEMPLATE KIND:NAME=VALUE...
// Each {{NAME}} of the template is replaced by what its KIND makes of VALUE:
//   text    VALUE, escaped for HTML text and attributes
//   file    the text of the file VALUE, escaped the same way
//   host    the host name of the web address VALUE, escaped
//   style   the file VALUE, inside a <style> element
//   script  the file VALUE, inside a <script> element
//   data    VALUE is MIME=FILE: the file as a data: address
// Every placeholder must be filled and every value used.
import { readFileSync, writeFileSync } from "node:fs";

function fail(message) {
    console.error(`assemble_page: ${message}`);
    process.exit(1);
}

function escapeHtml(text) {
    return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;");
}

// A raw text element ends at the first "</tag"; inside a script, "<!--" and "<script" change
// how the parser looks for that end.
function rawElementText(path, tag) {
    const text = readFileSync(path, "utf8");
    const forbidden = tag === "script" ? /<\/script|<!--|<script/i : /<\/style/i;
    if (forbidden.test(text)) {
        fail(`${path} holds text that would end its <${tag}> element early`);
    }
    return text;
}

function fill(kind, value) {
    switch (kind) {
    case "text":
        return escapeHtml(value);
    case "file":
        return escapeHtml(readFileSync(value, "utf8"));
    case "host":
        return escapeHtml(new URL(value).hostname);
    case "style":
        return rawElementText(value, "style");
    case "script":
        return rawElementText(value, "script");
    case "data": {
        const separator = value.indexOf("=");
        if (separator < 0) {
            fail(`data value "${value}" is not MIME=FILE`);
        }
        const mime = value.slice(0, separator);
        const bytes = readFileSync(value.slice(separator + 1));
        return `data:${mime};base64,${bytes.toString("base64")}`;
    }
    default:
        return fail(`unknown kind "${kind}"`);
    }
}

const [output, template, ...entries] = process.argv.slice(2);
if (!output || !template) {
    fail("usage: assemble_page.mjs OUTPUT TEMPLATE KIND:NAME=VALUE...");
}

const values = new Map();
for (const entry of entries) {
    const match = /^(\w+):(\w+)=(.*)$/s.exec(entry);
    if (!match) {
        fail(`"${entry}" is not KIND:NAME=VALUE`);
    }
    values.set(match[2], fill(match[1], match[3]));
}

const unused = new Set(values.keys());
const page = readFileSync(template, "utf8").replace(/\{\{(\w+)\}\}/g, (_, name) => {
    if (!values.has(name)) {
        fail(`${template} asks for {{${name}}}, which no value fills`);
    }
    unused.delete(name);
    return values.get(name);
});
if (unused.size > 0) {
    fail(`the template has no place for ${[...unused].join(", ")}`);
}
writeFileSync(output, page);
