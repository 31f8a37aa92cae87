// Expands every abbreviation of the table on stdin with the reference expander and writes the
// results as JSON: [{"abbreviation", "style", "output"} or {..., "error"}]. Unformatted output,
// with the named self-closing style.
'use strict';
const path = require('path');
const { default: expand } = require(path.join(process.argv[2], 'node_modules', 'emmet'));

let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', chunk => { input += chunk; });
process.stdin.on('end', () => {
    const rows = JSON.parse(input).map(({ abbreviation, style }) => {
        try {
            const output = expand(abbreviation, {
                options: { 'output.format': false, 'output.selfClosingStyle': style },
            });
            return { abbreviation, style, output };
        } catch (e) {
            return { abbreviation, style, error: String(e.message || e) };
        }
    });
    process.stdout.write(JSON.stringify(rows));
});
