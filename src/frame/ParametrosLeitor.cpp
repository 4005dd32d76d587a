#include "frame/ParametrosLeitor.h"

#include "db/DataSet.h"
#include "db/Field.h"

namespace frame {

void AplicaParametrosLeitor(const plat::DataSet& estacao, plat::SerialSettings& s) {
    auto campo = [&](const char* nome) -> const plat::Field& {
        return estacao.fieldByName(QLatin1String(nome));
    };
    s.port = campo("PORTA_LEITOR").asString();
    const plat::Field& baud = campo("BITS_SEGUNDOS_LEITOR");
    if (!baud.isNull()) {
        const int64_t v = baud.asInteger();
        for (int aceito : {2400, 4800, 9600, 14400, 19200, 38400})
            if (v == aceito && baud.asFloat() == aceito)
                s.baudRate = aceito;
    }
    const plat::Field& dados = campo("BITS_DADOS_LEITOR");
    if (!dados.isNull() && dados.asFloat() >= 5 && dados.asFloat() <= 8 &&
        dados.asFloat() == static_cast<double>(dados.asInteger()))
        s.dataBits = static_cast<int>(dados.asInteger());
    const plat::Field& parada = campo("BITS_PARADA_LEITOR");
    // Exact decimal values of the column: 1 and 1.5 are binary-exact.
    if (!parada.isNull() && parada.asFloat() == 1.0)
        s.stopBits = plat::StopBits::One;
    else if (!parada.isNull() && parada.asFloat() == 1.5)
        s.stopBits = plat::StopBits::OneAndHalf;
    else
        s.stopBits = plat::StopBits::Two;
    const QString paridade = campo("PARIDADE_LEITOR").asString();
    if (paridade == QStringLiteral("Nenhum"))
        s.parity = plat::Parity::None;
    else if (paridade == QStringLiteral("Par"))
        s.parity = plat::Parity::Even;
    else if (paridade == QStringLiteral("Ímpar"))
        s.parity = plat::Parity::Odd;
    else if (paridade == QStringLiteral("Marca"))
        s.parity = plat::Parity::Mark;
    else
        s.parity = plat::Parity::Space;
    const QString fluxo = campo("CONTROLE_FLUXO_LEITOR").asString();
    if (fluxo == QStringLiteral("Nenhum"))
        s.flowControl = plat::FlowControl::None;
    else if (fluxo == QStringLiteral("Hardware"))
        s.flowControl = plat::FlowControl::Hardware;
    else if (fluxo == QStringLiteral("Software"))
        s.flowControl = plat::FlowControl::Software;
}

}  // namespace frame
