// SPDX-License-Identifier: MIT
// A school's static host as the update tests need it: a folder served on
// the loopback address at one port for the whole test, taken off the
// network and back (offline, then online again at the same origin), and
// made to answer a file wrongly, as hosts and copies do:
//   missing   404
//   error     500
//   dropped   the connection dropped half way through the file
//   cut       an HTTP/1.0 answer without a length, cut half way: to the
//             browser it looks whole
// Every request's path is logged, in order; the worker's own (those it
// refers from) in `byWorker`; and every file sent whole (not a 304 to a
// request that already has it) in `sent`.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.txt': 'text/plain',
  '.map': 'application/json',
};

export class Host {
  constructor(root) {
    this.root = root;
    this.faults = new Map();
    this.log = [];
    this.sent = [];
    this.byWorker = [];
    this.sockets = new Set();
    this.server = http.createServer((request, response) => this.answer(request, response));
    this.server.on('connection', (socket) => {
      this.sockets.add(socket);
      socket.once('close', () => this.sockets.delete(socket));
    });
  }

  static async start(root) {
    const host = new Host(root);
    await new Promise((resolve, reject) => {
      host.server.once('error', reject);
      host.server.listen(0, '127.0.0.1', resolve);
    });
    host.port = host.server.address().port;
    host.url = `http://127.0.0.1:${host.port}/`;
    return host;
  }

  // The requests since `mark` (an index into the log) for `name`, a path
  // under the root.
  requested(name, mark = 0) {
    return this.log.slice(mark).filter((entry) => entry === '/' + name).length;
  }

  // How many times the pages (not the worker) asked for `name`.
  askedByPages(name) {
    return this.requested(name) - this.byWorker.filter((entry) => entry === '/' + name).length;
  }

  // How many times `name` was sent whole.
  sentWhole(name) {
    return this.sent.filter((entry) => entry === '/' + name).length;
  }

  fault(name, kind) {
    this.faults.set('/' + name, kind);
  }

  clearFaults() {
    this.faults.clear();
  }

  // Off the network: the port refuses connections, and open ones end.
  async offline() {
    const closed = new Promise((resolve) => this.server.close(resolve));
    for (const socket of this.sockets) {
      socket.destroy();
    }
    await closed;
  }

  async online() {
    await new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(this.port, '127.0.0.1', resolve);
    });
  }

  stop() {
    return this.offline();
  }

  answer(request, response) {
    const address = new URL(request.url, this.url);
    const name = decodeURIComponent(address.pathname);
    this.log.push(name);
    if (/\/sw\.js$/.test(request.headers.referer ?? '')) {
      this.byWorker.push(name);
    }
    let file = path.join(this.root, name);
    if (!file.startsWith(this.root) || request.method !== 'GET') {
      response.writeHead(405).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) {
      file = path.join(file, 'index.html');
    }
    const kind = this.faults.get(name);
    if (kind === 'missing' || !fs.existsSync(file)) {
      response.writeHead(404, {'Content-Type': 'text/html'}).end('<!DOCTYPE html><title>Error response</title>');
      return;
    }
    if (kind === 'error') {
      response.writeHead(500, {'Content-Type': 'text/plain'}).end('error');
      return;
    }
    const type = kTypes[path.extname(file)] || 'application/octet-stream';
    const mtime = fs.statSync(file).mtime;
    const modified = mtime.toUTCString();
    const since = Date.parse(request.headers['if-modified-since'] ?? '');
    if (!kind && since >= Math.floor(mtime.getTime() / 1000) * 1000) {
      response.writeHead(304, {'Last-Modified': modified}).end();
      return;
    }
    this.sent.push(name);
    const body = fs.readFileSync(file);
    const half = body.subarray(0, Math.floor(body.length / 2));
    if (kind === 'cut') {
      // Written on the socket itself: Node's own answers always say where
      // they end.
      response.socket.end(Buffer.concat([
        Buffer.from(
            `HTTP/1.0 200 OK\r\nContent-Type: ${type}\r\nLast-Modified: ${modified}\r\n` +
            'Connection: close\r\n\r\n'),
        half
      ]));
      return;
    }
    response.writeHead(200, {'Content-Type': type, 'Content-Length': body.length, 'Last-Modified': modified});
    if (kind === 'dropped') {
      response.write(half, () => response.socket.destroy());
      return;
    }
    response.end(body);
  }
}
