#pragma once

namespace TarvelCore::Save {

// Keeps one record of class T in memory and in a file. The serializer owns
// the record; callers change its fields in place through Data().
template <typename T> class IDataSerializer {
public:
    virtual ~IDataSerializer() = default;

    // The record in memory.
    virtual T& Data() = 0;
    virtual const T& Data() const = 0;
    // Writes the record to the file now, replacing the whole file.
    virtual void SaveData() = 0;
    // Replaces the record with the one in the file (creating the file first if missing).
    virtual void LoadData() = 0;
    // Replaces the record with a fresh one and writes it.
    virtual void ClearData() = 0;
};

} // namespace TarvelCore::Save
