#!/usr/bin/env node
// Writes the DTD of the "HTML (Living Standard)" type from the element metadata of html-validate.
//   node generate.js OUTPUT      (or "-" for standard output)
// The DTD is committed; run this after changing the pinned package version and commit the result.
"use strict";

const fs = require("fs");
const path = require("path");

const pkg = require("html-validate/package.json");
const table = (m => m.default || m)(require("html-validate/elements/html5"));

// Elements whose text the HTML parser reads raw: their content is character data.
const RAW_TEXT = new Set(["script", "style"]);
// Category names of the metadata -> parameter entity of the DTD.
const CATEGORIES = {
    "@flow": "flow", "@phrasing": "inline", "@interactive": "interactive", "@heading": "heading",
    "@sectioning": "sectioning", "@embedded": "embedded", "@meta": "metadata", "@script": "script-supporting",
    "@form": "form-elements",
};
const CATEGORY_FIELDS = {
    flow: "flow", phrasing: "phrasing", interactive: "interactive", heading: "heading", sectioning: "sectioning",
    embedded: "embedded", metadata: "metadata", scriptSupporting: "script-supporting", form: "form-elements",
};

const isElementName = name => /^[a-z][a-z0-9]*$/.test(name);
const deprecated = meta => Boolean(meta && meta.deprecated);

// The elements of this type: the metadata's HTML elements without the deprecated ones.
const names = Object.keys(table).filter(n => isElementName(n) && !deprecated(table[n])).sort();
const known = new Set(names);

// A category holds an element only when the metadata says so outright; membership that depends
// on attributes or ancestors (a function in the metadata) counts as no.
// An element that needs certain ancestors is in no category: it stands only below those.
function members(field) {
    return names.filter(n => table[n][field] === true && !table[n].requiredAncestors);
}
// The element names a reference in a content model stands for.
function membersOf(reference) {
    const entity = reference.slice(1, -1);
    if (entity === "flow")
        return [...block, ...inline];
    if (entity === "block")
        return block;
    return categories[entity === "inline" ? "phrasing" : entity] || [];
}
const categories = {};
for (const [field, entity] of Object.entries(CATEGORY_FIELDS))
    categories[entity] = members(field);
const inline = categories.phrasing;
const block = categories.flow.filter(n => !inline.includes(n));

const asList = value => (Array.isArray(value) ? value : value === undefined ? [] : [value]);

// One item of permittedContent / exclude -> references or element names, or null when the format
// has no place for it (attribute selectors, custom elements, non-element names).
function item(entry, unexpressed, where) {
    if (typeof entry !== "string") {
        unexpressed.add(`${where}: a rule that is not a plain list`);
        return null;
    }
    const name = entry.replace(/[?*+]$/, "");
    if (name !== entry)
        unexpressed.add(`${where}: how often "${name}" may occur`);
    if (name === "@phrasing")
        return "%inline;";
    if (CATEGORIES[name])
        return `%${CATEGORIES[name]};`;
    if (known.has(name))
        return name;
    unexpressed.add(`${where}: "${name}" (${name.startsWith("[") ? "a rule by attribute" : "names no element of this type"})`);
    return null;
}

// An element with required ancestors stands in the nearest one each rule names: area in map
// ("map"), dt and dd in div ("dl > div > dt"), selectedcontent in button ("select > button").
function childrenByAncestor(parent) {
    const out = [];
    for (const n of names) {
        for (const rule of asList(table[n].requiredAncestors)) {
            const steps = rule.split(">").map(s => s.trim());
            const last = steps[steps.length - 1];
            const nearest = last === n && steps.length > 1 ? steps[steps.length - 2] : last;
            if (nearest === parent && !out.includes(n))
                out.push(n);
        }
    }
    return out;
}

const notes = new Set();   // rules of the metadata the DTD cannot say, element by element

function contentModel(name) {
    const meta = table[name];
    if (meta.void)
        return "EMPTY";
    if (RAW_TEXT.has(name))
        return "CDATA";
    let parts;
    if (meta.templateRoot) {
        parts = names.filter(n => !["html", "head", "body"].includes(n));
        notes.add(`${name}: holds any element (a document fragment)`);
    } else if (Array.isArray(meta.permittedContent)) {
        parts = meta.permittedContent.map(e => item(e, notes, name)).filter(Boolean);
    } else if (meta.transparent) {
        parts = Array.isArray(meta.transparent) ? meta.transparent.map(e => item(e, notes, name)).filter(Boolean) : ["%flow;"];
        notes.add(`${name}: transparent content (what its parent allows) is written as ${parts.join(" ")}`);
    } else if (typeof meta.permittedContent === "function") {
        parts = [];
        notes.add(`${name}: content decided by the element's attributes or ancestors; text only here`);
    } else {
        parts = ["%flow;"];
        notes.add(`${name}: no content rule in the metadata; flow content here`);
    }
    for (const extra of childrenByAncestor(name))
        if (!parts.includes(extra))
            parts.push(extra);
    // A name a listed category already holds would make the model ambiguous.
    const covered = new Set(parts.filter(p => p.startsWith("%")).flatMap(membersOf));
    parts = parts.filter(p => p.startsWith("%") || !covered.has(p));
    if (meta.permittedOrder)
        notes.add(`${name}: the order of its children`);
    if (meta.requiredContent)
        notes.add(`${name}: required children (${asList(meta.requiredContent).join(", ")})`);
    // Text stands where phrasing content does, and in elements that hold text only.
    const text = meta.templateRoot || parts.length === 0 || parts.includes("%flow;") || parts.includes("%inline;");
    let model = `(${wrap([...(text ? ["#PCDATA"] : []), ...parts], "   ")})*`;
    const excluded = [];
    for (const rule of asList(meta.permittedDescendants))
        for (const e of asList(rule && rule.exclude)) {
            const ref = item(e, notes, `${name} descendants`);
            if (ref && !excluded.includes(ref))
                excluded.push(ref);
        }
    if (excluded.length)
        model += ` -(${excluded.join("|")})`;
    return model;
}

// Attribute values: a closed list of keywords becomes an enumeration, a boolean attribute the
// enumeration of its own name; patterns and free text are CDATA.
function attribute(name, meta) {
    let type = "CDATA";
    if (meta.boolean) {
        type = `(${name})`;
    } else if (Array.isArray(meta.enum) && meta.enum.length && !meta.list) {
        const values = meta.enum;
        const keywords = values.filter(v => typeof v === "string" && !v.startsWith("/") && v !== "");
        if (keywords.length && keywords.length === values.filter(v => v !== "").length
            && keywords.every(v => /^[A-Za-z0-9._-]+$/.test(v))
            && new Set(keywords.map(v => v.toLowerCase())).size === new Set(keywords).size)
            type = `(${[...new Set(keywords)].join("|")})`;
    }
    const required = meta.required === true ? "#REQUIRED" : "#IMPLIED";
    return { name, type, required };
}

function attributes(map, skip) {
    const out = [];
    for (const [name, meta] of Object.entries(map || {})) {
        if (!meta || meta.deprecated || name.includes("*") || skip.has(name) || !/^[a-z][a-z0-9-]*$/.test(name))
            continue;
        out.push(attribute(name, meta));
    }
    return out;
}

function formatAttributes(list, indent) {
    const width = Math.max(0, ...list.map(a => a.name.length));
    return list.map(a => `${indent}${a.name.padEnd(width)} ${a.type} ${a.required}`).join("\n");
}

function wrap(items, indent) {
    const lines = [];
    let line = "";
    for (const it of items) {
        const piece = line ? `|${it}` : it;
        if (line && (indent + line + piece).length > 96) {
            lines.push(line + "|");
            line = it;
        } else {
            line += piece;
        }
    }
    if (line)
        lines.push(line);
    return lines.join(`\n${indent}`);
}

const globalAttributes = attributes(table["*"].attributes, new Set());
const globalNames = new Set(globalAttributes.map(a => a.name));

const body = [];
body.push(`<!ENTITY % HTML.Version "-//Quillon//DTD HTML Living Standard//EN">`);
body.push("");
body.push("<!-- Content categories. inline is phrasing content; block is the rest of flow content. -->");
body.push(`<!ENTITY % inline\n  "${wrap(inline, "   ")}">`);
body.push(`<!ENTITY % block\n  "${wrap(block, "   ")}">`);
body.push(`<!ENTITY % flow "%block;|%inline;">`);
for (const entity of ["interactive", "heading", "sectioning", "embedded", "metadata", "script-supporting", "form-elements"])
    body.push(`<!ENTITY % ${entity}\n  "${wrap(categories[entity], "   ")}">`);
body.push("");
body.push("<!-- Global attributes, on every element. -->");
body.push(`<!ENTITY % global\n "${formatAttributes(globalAttributes, " ").trimStart()}">`);
body.push("");

for (const name of names) {
    const meta = table[name];
    const optionalEnd = meta.optionalEnd === true || (Array.isArray(meta.implicitClosed) && meta.implicitClosed.length > 0);
    const optionalStart = ["html", "table"].some(p => asList(table[p].implicitOpen).some(o => o.open === name));
    if (meta.implicitOpen)
        notes.add(`${name}: which children open an omitted start tag (implicitOpen)`);
    if (meta.implicitClosed)
        notes.add(`${name}: which elements close it (implicitClosed)`);
    body.push(`<!ELEMENT ${name} ${optionalStart ? "O" : "-"} ${optionalEnd ? "O" : "-"} ${contentModel(name)}>`);
    const own = attributes(meta.attributes, globalNames);
    body.push(own.length ? `<!ATTLIST ${name}\n  %global;\n${formatAttributes(own, "  ")}>` : `<!ATTLIST ${name} %global;>`);
    for (const [attr, am] of Object.entries(meta.attributes || {})) {
        if (am && !am.deprecated && globalNames.has(attr))
            notes.add(`${name}: its own rule for the global attribute ${attr}`);
    }
    const conditional = Object.entries(meta.attributes || {})
        .filter(([, am]) => am && !am.deprecated && typeof am.allowed === "function").map(([attr]) => attr);
    if (conditional.length)
        notes.add(`${name}: when ${conditional.join(", ")} may be given`);
    for (const rule of ["permittedParent", "requiredAncestors"])
        if (meta[rule])
            notes.add(`${name}: ${rule} ${asList(meta[rule]).join(", ")}`);
}

const header = `<!--
    HTML Living Standard, for the Quillon editor's grammar.

    Generated by tools/html5-grammar/generate.js from the element metadata of the npm package
    html-validate ${pkg.version} (MIT licence, see data/dtd-src/NOTICE). Do not edit by hand:
    change the generator or the pinned version and regenerate.

    What each declaration keeps of the metadata: the content categories as parameter entities
    (flow, inline = phrasing, interactive, heading, sectioning, embedded, metadata,
    script-supporting, form-elements), permittedContent expanded into the allowed children,
    permittedDescendants as exclusions, void elements as EMPTY, omissible end tags (optionalEnd
    and implicitClosed), omissible start tags (implicitOpen), and every attribute with its
    enumerated values; the global attributes come from the metadata's "*" entry. Deprecated
    elements and attributes are left out.

    What the compiled form cannot say, and so is not here:
    - the order of children, and how often a child may occur ("at most one", "?");
    - required children and required parents or ancestors;
    - which children open an omitted start tag, and which elements end an open one, beyond
      the plain "may be omitted" flag;
    - category membership that depends on attributes or ancestors (a with href is interactive,
      img with usemap, input unless type=hidden, link and meta in body): such elements count as
      outside the category; an element with required ancestors is a child of the nearest one
      only (selectedcontent of button);
    - transparent content: written as flow content (or as the metadata's own list);
    - exclusions by attribute ("[tabindex]") and of custom elements;
    - attributes allowed only with other attributes, and attribute names by pattern (data-*,
      aria-*);
    - values given by a pattern, lists of several tokens, the empty value, and keywords that
      are not SGML name tokens (the MIME types of enctype) or differ only in case (ol type):
      such attributes are CDATA;
    - an element's own variant of a global attribute (the global declaration stands);
    - the foreign elements of SVG and MathML inside svg and math.

    Element by element:
${[...notes].sort().map(n => `    - ${n.replace(/--/g, "- -")}`).join("\n")}
-->
`;

const text = header + "\n" + body.join("\n") + "\n";
const out = process.argv[2];
if (!out || out === "-")
    process.stdout.write(text);
else
    fs.writeFileSync(path.resolve(out), text);
