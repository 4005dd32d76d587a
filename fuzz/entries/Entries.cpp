/*
 * Ties each entry's name to its function in one constant table, which can be listed whole or
 * searched by exact name, and gives the entries the check that ends the process when a property
 * fails.
 */
#include "Entries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzz {

namespace {

constexpr NamedEntry kEntries[] = {
    {"custody_return", custodyReturn},
    {"soap_answer", soapAnswer},
    {"sql_text", sqlText},
    {"ptbr_text", ptBrText},
    {"check_digits", checkDigits},
    {"spreadsheet", spreadsheet},
    {"cnab400_341", cnab400Itau},
    {"cnab400_653", cnab400Indusval},
    {"cnab400_104", cnab400Caixa},
    {"cnab240_104", cnab240Caixa},
    {"registration_answer", registrationAnswer},
    {"slip_codes", slipCodes},
};

}  // namespace

std::span<const NamedEntry> entries() {
    return kEntries;
}

Entry entryNamed(const char* name) {
    for (const NamedEntry& e : kEntries)
        if (std::strcmp(e.name, name) == 0)
            return e.entry;
    // LLVMFuzzerInitialize relies on this null to report an unknown name.
    return nullptr;
}

void require(bool condition, const char* what) {
    if (condition)
        return;
    // Aborting, unlike throwing, cannot be caught by an entry's own handlers.
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace fuzz
