'use strict';
// The saved game's rows in IndexedDB. The game (C++) checks and encodes the
// rows; here they are only kept. A save is journalled in localStorage first,
// since a transaction begun as the page goes away may never complete; the
// journal, when there is one, is newer than the database.
class TesseraStore {
  static DATABASE = 'tessera';
  static ROWS = 'rows';
  static KEPT = 'kept';
  static JOURNAL = 'tessera.journal';

  constructor(db, rowsText) {
    this.db = db;
    this.rowsText = rowsText;
  }

  static openDatabase() {
    return new Promise((resolve) => {
      if (!self.indexedDB) return resolve(null);
      const request = indexedDB.open(TesseraStore.DATABASE, 1);
      request.onupgradeneeded = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains(TesseraStore.ROWS)) db.createObjectStore(TesseraStore.ROWS, { keyPath: 'key' });
        if (!db.objectStoreNames.contains(TesseraStore.KEPT)) db.createObjectStore(TesseraStore.KEPT, { autoIncrement: true });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => {
        console.error('tessera: the browser keeps no saved games here: ' + request.error);
        resolve(null);
      };
    });
  }

  static readRows(db) {
    return new Promise((resolve) => {
      if (!db) return resolve([]);
      const request = db.transaction(TesseraStore.ROWS).objectStore(TesseraStore.ROWS).getAll();
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve([]);
    });
  }

  static journal() {
    try {
      return localStorage.getItem(TesseraStore.JOURNAL);
    } catch (error) {
      return null;
    }
  }

  static async open() {
    const db = await TesseraStore.openDatabase();
    const journal = TesseraStore.journal();
    if (journal !== null) {
      const store = new TesseraStore(db, journal);
      store.write(journal);
      return store;
    }
    const rows = await TesseraStore.readRows(db);
    return new TesseraStore(db, rows.length ? JSON.stringify(rows) : '');
  }

  // What the game reads when it starts: the rows as JSON, empty for none.
  loadedRows() {
    return this.rowsText;
  }

  save(rowsText) {
    let journalled = false;
    try {
      localStorage.setItem(TesseraStore.JOURNAL, rowsText);
      journalled = true;
    } catch (error) {
      console.error('tessera: cannot journal the save: ' + error);
    }
    return this.write(rowsText) || journalled;
  }

  // Replaces every row in one transaction; the journal goes once it is done.
  write(rowsText) {
    if (!this.db) return false;
    let rows;
    try {
      rows = JSON.parse(rowsText);
    } catch (error) {
      return false;
    }
    if (!Array.isArray(rows)) return false;
    const transaction = this.db.transaction(TesseraStore.ROWS, 'readwrite');
    const table = transaction.objectStore(TesseraStore.ROWS);
    table.clear();
    for (const row of rows) table.put(row);
    transaction.oncomplete = () => {
      if (TesseraStore.journal() === rowsText) this.forgetJournal();
    };
    transaction.onerror = () => console.error('tessera: the save did not reach the database: ' + transaction.error);
    return true;
  }

  // A set the game cannot read: kept under the time it was set aside, and
  // the rows emptied, so the game starts afresh and nothing is lost.
  keepAside(reason) {
    const kept = { at: new Date().toISOString(), reason, rows: this.rowsText };
    this.forgetJournal();
    if (!this.db) return;
    const transaction = this.db.transaction([TesseraStore.KEPT, TesseraStore.ROWS], 'readwrite');
    transaction.objectStore(TesseraStore.KEPT).add(kept);
    transaction.objectStore(TesseraStore.ROWS).clear();
  }

  clear() {
    this.forgetJournal();
    if (!this.db) return false;
    this.db.transaction(TesseraStore.ROWS, 'readwrite').objectStore(TesseraStore.ROWS).clear();
    return true;
  }

  forgetJournal() {
    try {
      localStorage.removeItem(TesseraStore.JOURNAL);
    } catch (error) {
      // nothing to forget where there is no storage
    }
  }
}
