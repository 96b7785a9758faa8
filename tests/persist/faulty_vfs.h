/*
 * Registers a second SQLite file layer that forwards to the default one and fails on demand.
 * Opening a file wraps the real file in a larger record, and later calls on it unwrap that record
 * and pass through, with writes checked against the two switches first. The switches are shared by
 * the whole process and read at each call, so setting one also affects writes on files already
 * open. Get must have run once before a database is opened by this name, since the first call does
 * the registering.
 */
#pragma once
// An SQLite VFS over the default one that can play a full disk or a read-only folder, so the storage
// failures a player meets can be tested without a small file system or root's permission rules
// (root writes through chmod). Open a Database with Options{.vfs = FaultyVfs::kName}.
//
//   FaultyVfs::Get().full = true;      // every write fails with SQLITE_FULL
//   FaultyVfs::Get().readOnly = true;  // files open read-only; new files cannot be made
#include <sqlite3.h>

#include <cstring>

namespace brasslyn::persist_test {

class FaultyVfs {
  public:
    static constexpr const char* kName = "brasslyn-faulty";
    bool full = false;
    bool readOnly = false;

    // Built on the first call and kept until the program ends, because SQLite holds a pointer to
    // the registered table and does not copy it.
    static FaultyVfs& Get() {
        static FaultyVfs vfs;
        return vfs;
    }

    // Restores a healthy disk when the test ends.
    struct Scope {
        // Clears the switches on entry as well, so a state left by an earlier test cannot leak
        // into this one.
        Scope() { Get().full = Get().readOnly = false; }
        ~Scope() { Get().full = Get().readOnly = false; }
    };

  private:
    // The base must stay the first member: SQLite hands back a pointer to it, and Real casts that
    // pointer to the whole record.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    FaultyVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        // Copying the default table keeps its remaining entries, such as path handling and
        // randomness, so only the calls replaced below differ.
        vfs_ = *real_;
        vfs_.zName = kName;
        // SQLite allocates this many bytes per file, so one block holds the wrapper and, right
        // behind it, the real file's own record.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pNext = nullptr;
        vfs_.xOpen = Open;
        vfs_.xDelete = Delete;
        vfs_.xAccess = Access;
        methods_ = {};
        // Version 3 tells SQLite that the shared memory and fetch entries exist. WAL mode normally
        // needs the shared memory ones.
        methods_.iVersion = 3;
        methods_.xClose = [](sqlite3_file* f) {
            int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
            return rc;
        };
        methods_.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xRead(Real(f), p, n, at);
        };
        methods_.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            // A full disk wins when both switches are on. Truncate, sync and locking ignore the
            // switches.
            if (Get().full) return SQLITE_FULL;
            if (Get().readOnly) return SQLITE_READONLY;
            return Real(f)->pMethods->xWrite(Real(f), p, n, at);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        methods_.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        methods_.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
        methods_.xUnlock = [](sqlite3_file* f, int lock) {
            return Real(f)->pMethods->xUnlock(Real(f), lock);
        };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
        };
        methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int del) {
            return Real(f)->pMethods->xShmUnmap(Real(f), del);
        };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            *out = nullptr;  // no memory mapping: every read goes through xRead
            (void)f, (void)at, (void)n;
            return SQLITE_OK;
        };
        methods_.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
        // The zero keeps the default layer as the default, so only connections that ask for this
        // name come through here.
        sqlite3_vfs_register(&vfs_, 0);
    }

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        FaultyVfs& self = Get();
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        // Zeroing leaves the real method pointer null until the real open sets it, which is what
        // xClose tests.
        std::memset(file->real, 0, self.real_->szOsFile);
        // SQLite calls xClose after a failed open only if this pointer is set, so it stays null
        // until the real open succeeds.
        file->base.pMethods = nullptr;
        if (self.readOnly && (flags & SQLITE_OPEN_READWRITE)) {
            int probe = 0;
            self.real_->xAccess(self.real_, name, SQLITE_ACCESS_EXISTS, &probe);
            if (!probe || (flags & SQLITE_OPEN_DELETEONCLOSE)) return SQLITE_CANTOPEN;
            // An existing file is opened with write and create access taken away: flags 0x106
            // (main database, create, read-write) become 0x101 (main database, read-only). A
            // missing or delete-on-close file was refused above.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        int rc = self.real_->xOpen(self.real_, name, file->real, flags, outFlags);
        if (rc == SQLITE_OK) file->base.pMethods = &self.methods_;
        return rc;
    }

    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        if (Get().readOnly) return SQLITE_IOERR_DELETE;
        return Get().real_->xDelete(Get().real_, name, syncDir);
    }

    static int Access(sqlite3_vfs*, const char* name, int what, int* out) {
        int rc = Get().real_->xAccess(Get().real_, name, what, out);
        // Only the question about write access gets a changed answer; existence checks still
        // report the truth.
        if (rc == SQLITE_OK && what == SQLITE_ACCESS_READWRITE && Get().readOnly) *out = 0;
        return rc;
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    // Successfully opened files all point at this one table, so it must outlive them.
    sqlite3_io_methods methods_;
};

}  // namespace brasslyn::persist_test
