/*
 * Turns code addresses into function names from ELF files on disk, and finds which loaded module
 * holds an address. Load reads the header, the section table and one symbol table, and keeps a
 * list of functions sorted by address with one entry for each address. NameAt searches that list
 * and opens the file again by its stored path to fetch the one name. FindLoadedModule gives that
 * path together with the bias, which is to be subtracted from a process address before it is
 * passed to NameAt.
 */
#include "platform/engine/elf_symbols.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/base/file_system.h"

namespace pev::engine {
namespace {

class File {
  public:
    explicit File(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~File() {
        if (fd_ >= 0) ::close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    bool ok() const { return fd_ >= 0; }

    // Exactly `size` bytes at `offset`, or false.
    bool Read(std::uint64_t offset, void* out, std::size_t size) const {
        auto* bytes = static_cast<char*>(out);
        while (size > 0) {
            // pread may give fewer bytes than asked, so the loop goes on from where it stopped.
            // Reaching the end of the file early counts as failure, like an error.
            const ssize_t n = ::pread(fd_, bytes, size, static_cast<off_t>(offset));
            if (n <= 0) return false;
            bytes += n;
            size -= static_cast<std::size_t>(n);
            offset += static_cast<std::uint64_t>(n);
        }
        return true;
    }

  private:
    int fd_;
};

// An undefined symbol is an import whose code lies in another module, so it has no address in this
// file.
bool IsFunction(const Elf64_Sym& sym) {
    const int type = ELF64_ST_TYPE(sym.st_info);
    return (type == STT_FUNC || type == STT_GNU_IFUNC) && sym.st_shndx != SHN_UNDEF &&
           sym.st_value != 0;
}

}  // namespace

std::unique_ptr<ElfSymbols> ElfSymbols::Load(const std::string& path) {
    const File file(path);
    if (!file.ok()) return nullptr;
    Elf64_Ehdr header{};
    // Sections are read straight into an array of Elf64_Shdr, so the entry size in the file must
    // match. The bound on the count keeps that array to 65,280 entries at most.
    if (!file.Read(0, &header, sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shnum == 0 || header.e_shnum > 0xff00)
        return nullptr;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!file.Read(header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr)))
        return nullptr;
    const Elf64_Shdr* table = nullptr;
    for (const Elf64_Word wanted : {SHT_SYMTAB, SHT_DYNSYM}) {
        // The test of sh_link is what makes the index into sections after the loop valid.
        for (const Elf64_Shdr& section : sections)
            if (section.sh_type == wanted && section.sh_entsize == sizeof(Elf64_Sym) &&
                section.sh_link < sections.size()) {
                table = &section;
                break;
            }
        if (table) break;
    }
    if (!table) return nullptr;
    const Elf64_Shdr& names = sections[table->sh_link];

    auto symbols = std::unique_ptr<ElfSymbols>(new ElfSymbols());
    symbols->path_ = path;
    symbols->namesOffset_ = names.sh_offset;
    symbols->namesSize_ = names.sh_size;
    // Read in pieces, so loading never holds the whole table at once.
    constexpr std::size_t kChunk = 4096;
    std::vector<Elf64_Sym> chunk(kChunk);
    const std::uint64_t count = table->sh_size / sizeof(Elf64_Sym);
    // A table of 10,000 symbols is read as 4096, 4096 and 1808 entries. A failed read drops the
    // whole result, so a caller does not get a partial list.
    for (std::uint64_t first = 0; first < count; first += kChunk) {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, count - first));
        if (!file.Read(table->sh_offset + first * sizeof(Elf64_Sym), chunk.data(),
                       n * sizeof(Elf64_Sym)))
            return nullptr;
        for (std::size_t i = 0; i < n; ++i) {
            const Elf64_Sym& sym = chunk[i];
            // Offset 0 of an ELF string table is the empty name, and an offset past the table
            // could not be read back later.
            if (!IsFunction(sym) || sym.st_name == 0 || sym.st_name >= names.sh_size) continue;
            symbols->functions_.push_back({sym.st_value, sym.st_size, sym.st_name});
        }
    }
    auto& functions = symbols->functions_;
    // Putting the larger size first matters to std::unique below, which keeps the first of equal
    // entries: sizes 0 and 32 at one address leave the 32.
    std::sort(functions.begin(), functions.end(), [](const Function& a, const Function& b) {
        return a.address != b.address ? a.address < b.address : a.size > b.size;
    });
    // Aliases of one address: the first (the largest) serves.
    functions.erase(
        std::unique(functions.begin(), functions.end(),
                    [](const Function& a, const Function& b) { return a.address == b.address; }),
        functions.end());
    functions.shrink_to_fit();
    return symbols;
}

std::optional<std::string> ElfSymbols::NameAt(std::uint64_t fileAddress) const {
    // Finds the first function that starts after the address; the one before it is the candidate.
    // With functions at 0x1000 and 0x2000, 0x1800 leads to the first, while 0x800 lies before both
    // and has no name.
    auto it = std::upper_bound(
        functions_.begin(), functions_.end(), fileAddress,
        [](std::uint64_t address, const Function& f) { return address < f.address; });
    if (it == functions_.begin()) return std::nullopt;
    --it;
    // A symbol without a size (hand-written code) owns the bytes up to the next one.
    const bool inside =
        it->size > 0 ? fileAddress - it->address < it->size : std::next(it) != functions_.end();
    if (!inside) return std::nullopt;
    const File file(path_);
    if (!file.ok()) return std::nullopt;
    std::string name;
    char piece[256];
    // A name may run across pieces, so they are joined until a zero byte turns up. A string table
    // that ends without one gives no name.
    for (std::uint64_t at = it->nameOffset; at < namesSize_;) {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(sizeof piece, namesSize_ - at));
        if (!file.Read(namesOffset_ + at, piece, n)) return std::nullopt;
        const void* end = std::memchr(piece, '\0', n);
        if (end) {
            name.append(piece, static_cast<const char*>(end) - piece);
            return name;
        }
        name.append(piece, n);
        at += n;
        if (name.size() > 64 * 1024) break;  // no real name is this long
    }
    return std::nullopt;
}

std::optional<LoadedModule> FindLoadedModule(std::uintptr_t address) {
    // dl_iterate_phdr takes a plain function pointer, so the callback can capture nothing and gets
    // both address and result through data.
    struct Search {
        std::uintptr_t address;
        std::optional<LoadedModule> found;
    } search{address, std::nullopt};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& s = *static_cast<Search*>(data);
            std::uintptr_t lowest = std::numeric_limits<std::uintptr_t>::max();
            bool inside = false;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD) continue;
                const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
                // Mappings begin on page boundaries, so a segment at 0x401a10 counts from
                // 0x401000. The loop goes on after a hit because a later segment could still lie
                // lower.
                lowest = std::min(lowest, begin & ~static_cast<std::uintptr_t>(0xfff));
                if (s.address >= begin && s.address - begin < ph.p_memsz) inside = true;
            }
            // Zero moves on to the next module; the 1 returned below ends the walk.
            if (!inside) return 0;
            const char* name = info->dlpi_name;
            // The executable comes first and nameless; the kernel's page names no file.
            if (!name || !*name) {
                // Read through the link: a file rebuilt under a running test is another file.
                char target[4096];
                // readlink writes no terminating zero, so the string is built from the returned
                // length.
                const ssize_t n = ::readlink("/proc/self/exe", target, sizeof target - 1);
                const std::string path = n > 0 ? std::string(target, n) : "exe";
                s.found = LoadedModule{"/proc/self/exe", Path::GetFileName(path), info->dlpi_addr,
                                       lowest};
            } else if (name[0] == '/') {
                s.found = LoadedModule{name, Path::GetFileName(name), info->dlpi_addr, lowest};
            }
            return 1;
        },
        &search);
    return search.found;
}

}  // namespace pev::engine
