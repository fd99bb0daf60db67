// Says which Node.js runs the browser tests and whether it is one they run
// on (web/package.json's engines.node, a ">=" bound), before npm and the
// tests meet it. Plain CommonJS, so that any Node.js can run it.
'use strict';
const path = require('path');
const wanted = require(path.join(__dirname, 'package.json')).engines.node;

function parts(version) {
  return String(version).replace(/^[^0-9]*/, '').split('.').map((n) => parseInt(n, 10) || 0);
}
function atLeast(have, least) {
  for (let i = 0; i < 3; ++i) {
    if ((have[i] || 0) !== (least[i] || 0)) return (have[i] || 0) > (least[i] || 0);
  }
  return true;
}

const bound = /^>=\s*([0-9][0-9.]*)$/.exec(wanted.trim());
if (!bound) {
  console.error(`check-node: web/package.json's engines.node "${wanted}" is not a ">=" bound`);
  process.exit(2);
}
const found = `Node.js ${process.version} (${process.execPath})`;
if (!atLeast(parts(process.version), parts(bound[1]))) {
  console.error(`check-node: found ${found}; the browser tests need Node.js ${wanted} (web/package.json)`);
  process.exit(1);
}
console.log(`check-node: ${found}; the browser tests need ${wanted}`);
