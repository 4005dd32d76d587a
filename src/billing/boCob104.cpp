#include "billing/boCob104.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado = RegistrarClasseBanco(u"TboBanco104"_s, MetodosDe<TboBanco104>());

QString Especie(TEspecieDocumento AEspecie) {
    static const std::pair<TEspecieDocumento, const char*> especies[] = {
        {edApoliceSeguro, "AP"},
        {edCheque, "CH"},
        {edDuplicataMercantil, "DM"},
        {edDuplicataMercantialIndicacao, "DMI"},
        {edDuplicataRural, "DR"},
        {edDuplicataServico, "DS"},
        {edDuplicataServicoIndicacao, "DSI"},
        {edFatura, "FAT"},
        {edLetraCambio, "LC"},
        {edMensalidadeEscolar, "ME"},
        {edNotaCreditoComercial, "NCC"},
        {edNotaCreditoExportacao, "NCE"},
        {edNotaCreditoIndustrial, "NCI"},
        {edNotaCreditoRural, "NCR"},
        {edNotaDebito, "ND"},
        {edNotaPromissoria, "NP"},
        {edNotaPromissoriaRural, "NPR"},
        {edNotaSeguro, "NS"},
        {edParcelaConsorcio, "PC"},
        {edRecibo, "RC"},
        {edTriplicataMercantil, "TM"},
        {edTriplicataServico, "TS"},
    };
    for (const auto& [especie, sigla] : especies) {
        if (especie == AEspecie)
            return QString::fromLatin1(sigla);
    }
    return {};
}

}  // namespace

QString TboBanco104::GetNomeBanco() {
    return u"Caixa Econ. Federal"_s;
}

QString TboBanco104::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo11(Zeros(ATitulo.NossoNumero, 17), 9, false);
}

// Free field (25), N the 17-digit nosso número:
//   1-7    payee code (six digits and its digit, or seven digits)
//   8-10   N 3-5
//   11     N 1
//   12-14  N 6-8
//   15     N 2
//   16-24  N 9-17
//   25     modulo 11 of positions 1-24
QString TboBanco104::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const TboCedente& cedente = ATitulo.Cedente;
    const QString codigo = cedente.Cedente7posicoes ? Zeros(cedente.CodigoCedente, 7)
                                                    : Zeros(cedente.CodigoCedente, 6) +
                                                          Zeros(cedente.DigitoCodigoCedente, 1);
    const QString n = Zeros(ATitulo.NossoNumero, 17);
    const QString campo = codigo + n.mid(2, 3) + n[0] + n.mid(5, 3) + n[1] + n.mid(8, 9);
    return campo + Modulo11(campo, 9, false);
}

void TboBanco104::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboCedente& cedente = ATitulo.Cedente;
    const QString codigo = cedente.Cedente7posicoes ? Zeros(cedente.CodigoCedente, 7)
                                                    : Zeros(cedente.CodigoCedente, 6) + u'-' +
                                                          cedente.DigitoCodigoCedente;
    AAgenciaCodigoCedente = Zeros(cedente.ContaBancaria.CodigoAgencia, 4) + u'/' + codigo;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 17) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Formatar(ATitulo.Carteira, 2, true, u' ');
    AEspecieDocumento = Especie(ATitulo.EspecieDocumento);
    AUsoBanco = cedente.ContaBancaria.UsoBanco.trimmed();
}

// No CNAB 240 or 400 writer or reader yet: refused like the banks that have none.
bool TboBanco104::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"104"_s, GetNomeBanco());
}

bool TboBanco104::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"104"_s, GetNomeBanco());
}

}  // namespace billing
