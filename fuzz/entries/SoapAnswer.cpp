// SOAP answers: the envelope reader and the serializer, through one contract
// in both styles (AmostraFuzz.soap).
#include "AmostraFuzz.h"
#include "Entries.h"
#include "soap/Envelope.h"
#include "soap/InvokableRegistry.h"
#include "soap/Serializer.h"
#include "soap/SoapError.h"

namespace fuzz {

namespace {

using namespace plat::soap;

struct Contract {
    InterfaceInfo document;
    InterfaceInfo rpc;
};

const Contract& contract() {
    static const Contract c = [] {
        AmostraFuzz::startUp();
        return Contract{*invRegistry().interfaceInfo(AmostraFuzz::IAmostraDoc),
                        *invRegistry().interfaceInfo(AmostraFuzz::IAmostraRpc)};
    }();
    return c;
}

// What was read is written and read again: from then on it must not change,
// or a value was misread or miswritten (a CR that comes back a line feed).
void requireStable(const Record& record, Style style) {
    const QString once = recordToXml(record, QStringLiteral("Tudo"), style);
    const auto again = recordFromXml(once, record.decl(), style);
    require(recordToXml(*again, QStringLiteral("Tudo"), style) == once,
            "a SOAP value does not read back as it was written");
}

void read(const InterfaceInfo& intf, const QByteArray& xml, Style style) {
    std::unique_ptr<Record> answer;
    try {
        answer = readResponse(intf, *intf.operation(QStringLiteral("Ler")), xml);
    } catch (const SoapError&) {
        return;
    }
    if (answer && answer->isSpecified(0) && answer->record(0))
        requireStable(*answer->record(0), style);
}

}  // namespace

int soapAnswer(const std::uint8_t* data, std::size_t size) {
    const QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
    read(contract().document, xml, Style::Document);
    read(contract().rpc, xml, Style::Rpc);
    return 0;
}

}  // namespace fuzz
