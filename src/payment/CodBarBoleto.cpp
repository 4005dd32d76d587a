/*
 * Maps a paying bank to the page where its slips are captured, tells which modality codes count as
 * slips there, and checks a typed slip. The page from PaginaBoletoDoBanco is the key for the code
 * lists and for the supplier bank question. ChecaCodigoBoleto first rebuilds a typed line into its
 * bar code, so both layouts end at the same general check digit test. No state is kept between
 * calls.
 */
#include "payment/CodBarBoleto.h"

#include <QStringList>

#include "frame/Rotinas.h"
#include "payment/CodigosModalidade.h"

namespace payment {

PaginaBoleto PaginaBoletoDoBanco(int banco, const QString& leiautePagFor) {
    switch (banco) {
        case 1:
            return PaginaBoleto::BancoDoBrasil;
        case 33:
            return PaginaBoleto::Santander;
        case 41:
            return PaginaBoleto::Banrisul;
        case 237:
            return leiautePagFor == QLatin1String("CNAB 240") ? PaginaBoleto::BradescoCnab240
                                                              : PaginaBoleto::BradescoPagFor;
        case 341:
            return PaginaBoleto::Itau;
        case 356:
            return PaginaBoleto::Real;
        case 399:
            return PaginaBoleto::HSBC;
        case 409:
            return PaginaBoleto::Unibanco;
        case 422:
            return PaginaBoleto::Safra;
        case 637:
            return PaginaBoleto::Sofisa;
        case 745:
            return PaginaBoleto::Citibank;
        case 756:
            return PaginaBoleto::Sicoob;
        default:
            return PaginaBoleto::Nenhuma;
    }
}

namespace {

// A page without a case gives an empty list, so its answer is false unless ModalidadeDeBoleto
// handles it before asking here. The comparison is exact: "30 " with a trailing blank fails here,
// while CodigoNaLista trims it and accepts it.
QStringList codigosExatos(PaginaBoleto pagina) {
    switch (pagina) {
        case PaginaBoleto::BradescoPagFor:
        case PaginaBoleto::HSBC:
            return {"31"};
        case PaginaBoleto::BancoDoBrasil:
        case PaginaBoleto::Real:
        case PaginaBoleto::Unibanco:
            return {"30", "31"};
        case PaginaBoleto::Citibank:
            return {"081"};
        case PaginaBoleto::Itau:
            return {"13", "19", "28", "30", "31"};
        case PaginaBoleto::Santander:
            return {"11", "30", "31"};
        case PaginaBoleto::BradescoCnab240:
            return {"19", "30", "31"};
        default:
            return {};
    }
}

}  // namespace

bool ModalidadeDeBoleto(PaginaBoleto pagina, const QString& modalidade) {
    switch (pagina) {
        case PaginaBoleto::Nenhuma:
            return false;
        case PaginaBoleto::Sicoob:
        case PaginaBoleto::Banrisul:
        case PaginaBoleto::Sofisa:
            return CodigoNaLista(modalidade, {"30", "31"});
        case PaginaBoleto::Safra:
            return CodigoNaLista(modalidade, {"CAB", "COB"});
        default:
            return codigosExatos(pagina).contains(modalidade);
    }
}

bool PaginaExigeBancoFornecedor(PaginaBoleto pagina) {
    return pagina == PaginaBoleto::Sicoob || pagina == PaginaBoleto::Banrisul ||
           pagina == PaginaBoleto::Safra || pagina == PaginaBoleto::Sofisa;
}

QString LinhaDigitavelParaCodBarra(const QString& linha) {
    // mid() of a position past the end is empty, as the short line asks.
    const auto pedaco = [&](int de, int ate) { return linha.mid(de - 1, ate - de + 1); };
    // Positions count from 1. The lengths add up to 3 + 1 + 1 + 14 + 5 + 10 + 10 = 44; positions
    // 10, 21 and 32 hold the field digits and are left out.
    return pedaco(1, 3) + pedaco(4, 4) + pedaco(33, 33) + pedaco(34, 47) + pedaco(5, 9) +
           pedaco(11, 20) + pedaco(22, 31);
}

QString ChecaCodigoBoleto(const QString& texto, int leiaute) {
    if (leiaute == LinhaDigitavel) {
        // Shorter lines are not refused by length. One of 40 characters gets seven zeros on its
        // right before it is rebuilt, so the positions taken by the rebuild all exist.
        if (texto.size() >= 48)
            return QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
        // Missing positions count as zero for the rebuilt code too.
        const QString codigo = LinhaDigitavelParaCodBarra(texto.leftJustified(47, u'0'));
        if (!frame::TypeableLineValid(texto) || !frame::BarcodeCheckDigitValid(codigo))
            return QStringLiteral(
                "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
        return {};
    }
    // Any layout other than LinhaDigitavel is read as a bar code. Fewer than 44 characters still
    // go on to the digit test.
    if (texto.size() > 44)
        return QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    if (!frame::BarcodeCheckDigitValid(texto))
        return QStringLiteral(
            "Atenção! Código de Barra Incorreto!\rDígito verificador do Código "
            "de Barras não confere!");
    return {};
}

bool CodigoParaSeparar(const QString& texto) {
    return !texto.isEmpty() && texto != QLatin1String("!");
}

}  // namespace payment
