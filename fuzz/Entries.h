#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The readers of outside input, each behind one entry that takes any bytes.
// The fuzzers (scripts/fuzz) call the entries through libFuzzer; the normal
// test run replays every input kept under fuzz/ through the same entries.
//
// An entry returns normally when its reader reads the input or refuses it
// with the reader's own error. A crash, a hang or a failed require() is a
// fault of the reader.
namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct NamedEntry {
    // The entry's fuzzer is fuzz_<name>; its kept inputs are in
    // fuzz/seeds/<name> and fuzz/regressions/<name>.
    const char* name;
    Entry entry;
};

int custodyReturn(const std::uint8_t* data, std::size_t size);
int soapAnswer(const std::uint8_t* data, std::size_t size);
int sqlText(const std::uint8_t* data, std::size_t size);
int ptBrText(const std::uint8_t* data, std::size_t size);
int checkDigits(const std::uint8_t* data, std::size_t size);
int spreadsheet(const std::uint8_t* data, std::size_t size);
int cnab400Itau(const std::uint8_t* data, std::size_t size);
int cnab400Indusval(const std::uint8_t* data, std::size_t size);
int cnab400Caixa(const std::uint8_t* data, std::size_t size);
int cnab240Caixa(const std::uint8_t* data, std::size_t size);
int registrationAnswer(const std::uint8_t* data, std::size_t size);
int slipCodes(const std::uint8_t* data, std::size_t size);

std::span<const NamedEntry> entries();
// The entry of that name; null when there is none.
Entry entryNamed(const char* name);

// Ends the process with the message when a reader breaks a promise it makes
// (a value that does not read back, a result out of its range).
void require(bool condition, const char* what);

}  // namespace fuzz
