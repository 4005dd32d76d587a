/*
 * Fills the billing address from its postcode and opens coordinates on a map. webserviceCep()
 * chooses the route: 1 asks the F_CEP service, whose answer aplicaRespostaCep copies into the
 * record, and other values read the CEP and CIDADE tables. The table search ends in dbeCEPExit, so
 * a picked postcode is handled like a typed one. The map part checks both coordinates before it
 * builds the address to open.
 */
#include "registry/U_Entidade2_Cliente.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/U_CEP.h"
#include "registry/U_Entidade2_Cliente_Interno.h"
#include "registry/U_Entidade2_Cliente_Listas.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/BandedGridView.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

// The client screen's billing address: the postcode look-ups, the postcode
// web service and the map buttons.

namespace registry {

using namespace cliente_interno;

// ---------------------------------------------------------------- billing address

void TF_Entidade2_Cliente::HabilitaEnderecoCobranca(bool habilitar) {
    for (plat::DBEdit* e : {dbeEnderecoCobranca, dbeBairroCobranca}) {
        e->setEnabled(habilitar);
        e->setColor(habilitar ? kClienteJanela : kClienteMenu);
    }
    // City and state stay locked whatever the argument, because they are filled from the postcode.
    dbeCidadeCobranca->setEnabled(false);
    dbeUFCobranca->setEnabled(false);
}

void TF_Entidade2_Cliente::aplicaRespostaCep() {
    // Dados must already hold a successful answer, so callers come here only after Consulta or
    // Pesquisa returned 0.
    const TDadosCEP& r = detalhe().F_CEP->Dados;
    poeCliente(qryCliente, "ENDERECO_COBRANCA", r.Endereco);
    poeCliente(qryCliente, "BAIRRO_COBRANCA", r.Bairro);
    poeCliente(qryCliente, "CIDADE_COBRANCA", r.Municipio);
    poeCliente(qryCliente, "UF_COBRANCA", r.UF);
    // Each part the service filled is locked and each blank one is left open for typing: with a
    // street but no district in the answer, the street is locked and the district can be typed.
    const auto trava = [](plat::DBEdit* e, bool temValor) {
        e->setEnabled(!temValor);
        e->setColor(temValor ? kClienteMenu : kClienteJanela);
    };
    trava(dbeEnderecoCobranca, !r.Endereco.trimmed().isEmpty());
    trava(dbeBairroCobranca, !r.Bairro.trimmed().isEmpty());
    // The number is not among the parts copied above, so the user goes on there; a hidden or
    // disabled edit is not given the focus.
    if (dbeNumeroCobranca->isEnabled() && dbeNumeroCobranca->isVisible())
        dbeNumeroCobranca->setFocus();
}

bool TF_Entidade2_Cliente::dbeCEPExit() {
    // Outside edit or insert state there is no change to check and no record to write to.
    if (!qryCliente.editing())
        return true;
    const QString cep = textoCliente(qryCliente, "CEP_COBRANCA");
    if (webserviceCep() != 1) {
        HabilitaEnderecoCobranca(true);
        // A street already typed is kept; the table's street only fills an empty one.
        // CEPCadastrado tells the user itself when the postcode is not found.
        if (!cep.isEmpty() && CEPCadastrado(cep) && qryCliente.editing() &&
            textoCliente(qryCliente, "ENDERECO_COBRANCA").isEmpty()) {
            poeCliente(
                qryCliente, "ENDERECO_COBRANCA",
                frame::LookupValue(QStringLiteral("TALDA_FIN.CEP"), QStringLiteral("Logradouro"),
                                   QStringLiteral("CEP"), QString(), cep));
        }
        qryCidade.close();
        qryCidade.paramByName(QStringLiteral("CEP")).setAsString(cep);
        qryCidade.open();
        const bool achou = !qryCidade.isEmpty();
        // The setting decides what an unknown postcode does to city and state: with 1 both are
        // cleared, otherwise the old values stay. The branch for 1 also keeps the city's code in
        // cidade.
        if (configInt(QStringLiteral("APROVACAO_LIMITE_CREDITO")) != 1) {
            if (achou) {
                poeCliente(qryCliente, "CIDADE_COBRANCA",
                           campoCliente(qryCidade, "DESCRICAO").value());
                poeCliente(qryCliente, "UF_COBRANCA", campoCliente(qryCidade, "UF").value());
            }
        } else {
            cidade =
                frame::LookupValue(QStringLiteral("TALDA_FIN.CEP"), QStringLiteral("codigo_cidade"),
                                   QStringLiteral("CEP"), QString(), cep)
                    .toString();
            poeCliente(qryCliente, "CIDADE_COBRANCA",
                       achou ? campoCliente(qryCidade, "DESCRICAO").value() : plat::Value());
            poeCliente(qryCliente, "UF_COBRANCA",
                       achou ? campoCliente(qryCidade, "UF").value() : plat::Value());
        }
        qryCidade.close();
        // A postcode without a matching city only brings a warning here and the exit is still
        // accepted; GravaCliente repeats the test and can refuse the save.
        if (!cep.isEmpty() &&
            valorCliente(QStringLiteral("SELECT 1 FROM TALDA_FIN.CIDADE C JOIN TALDA_FIN.CEP P\n"
                                        "    ON C.CODIGO = P.CODIGO_CIDADE WHERE P.CEP = :CEP "
                                        "LIMIT 1"),
                         {{QStringLiteral("CEP"), cep}})
                .isNull())
            frame::aviso(QStringLiteral("CEP Inválido!!"));
        return true;
    }
    // 0 means the answer is ready in Dados, -1 that the postcode was not found, and other values
    // are reported as a communication failure. A client of TIPO_PESSOA 'E' may leave with a
    // postcode that was not found, and the address then stays as it was.
    const int r = detalhe().F_CEP->Consulta(cep);
    if (r == -1) {
        if (textoCliente(qryCliente, "TIPO_PESSOA") == QLatin1String("E"))
            return true;
        frame::aviso(QStringLiteral("CEP não encontrado!"));
        return false;
    }
    if (r != 0) {
        frame::erro(QStringLiteral("Falha na Comunicação!"));
        return false;
    }
    aplicaRespostaCep();
    return true;
}

void TF_Entidade2_Cliente::sbPesquisaCEPClick() {
    // saida runs dbeCEPExit after the search, so the address follows the chosen postcode without
    // the user having to leave the field.
    frame::Pesquisa(qryCliente,
                    {.edit = dbeCEP,
                     .sql = QStringLiteral(
                         "SELECT /*PRG#4358*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",\n"
                         "       C.DESCRICAO \"Cidade\", C.UF \"Estado\"\n"
                         "  FROM TALDA_FIN.CEP CEP\n"
                         "  JOIN TALDA_FIN.CIDADE C ON CEP.CODIGO_CIDADE = C.ID_CIDADE"),
                     .campoPadrao = 3,
                     .campo = QStringLiteral("CEP_COBRANCA"),
                     .saida = [this] { dbeCEPExit(); }});
}

void TF_Entidade2_Cliente::btnPesquisaCEPCobrancaClick() {
    if (!btnPesquisaCEPCobranca->isEnabled())
        return;
    if (webserviceCep() != 1) {
        sbPesquisaCEPClick();
        return;
    }
    TF_CEP& servico = *detalhe().F_CEP;
    const int r = servico.Pesquisa();
    // -2 ends the click before the record is put into edit state, with no message and no change.
    if (r == -2)
        return;
    // The record must be in edit state before the answer is written to it below.
    editaSeNecessario();
    if (r == -1) {
        if (textoCliente(qryCliente, "TIPO_PESSOA") != QLatin1String("E"))
            frame::aviso(QStringLiteral("CEP não encontrado!"));
        dbeCEP->setFocus();
        return;
    }
    if (r != 0) {
        frame::erro(QStringLiteral("Falha na Comunicação!"));
        dbeCEP->setFocus();
        return;
    }
    // The postcode was found by the service rather than typed, so it is stored too;
    // aplicaRespostaCep copies only the other parts.
    poeCliente(qryCliente, "CEP_COBRANCA", servico.Dados.CEP);
    aplicaRespostaCep();
}

// A coordinate is a decimal number: digits, one point, a minus sign only as
// the first character.
QChar TF_Entidade2_Cliente::FiltraTeclaCoordenada(const QString& texto, QChar key) {
    // Ctrl+C, Ctrl+V and Ctrl+X arrive as the control codes 3, 22 and 24 and pass whatever the
    // text holds.
    const ushort k = key.unicode();
    if (k == 3 || k == 22 || k == 24)
        return key;
    // A null QChar tells the caller to drop the key.
    const bool permitida = k == 8 || k == 13 || k == 15 || key == QLatin1Char('-') ||
                           key == QLatin1Char('.') || (k >= '0' && k <= '9');
    if (!permitida)
        return QChar();
    // The minus passes only while the text is empty. After "-23" a point is accepted, but after
    // "-23.5" a second one is dropped.
    if (key == QLatin1Char('-') && (texto.contains(QLatin1Char('-')) || !texto.isEmpty()))
        return QChar();
    if (key == QLatin1Char('.') && texto.contains(QLatin1Char('.')))
        return QChar();
    return key;
}

void TF_Entidade2_Cliente::btnMapsClick(const char* latitude, const char* longitude) {
    // Pasted text skips the key filter: only two plain decimal numbers in
    // range go out.
    mostraNoMapa(textoCliente(qryCliente, latitude).trimmed(),
                 textoCliente(qryCliente, longitude).trimmed(), true);
}

namespace cliente_interno {

void mostraNoMapa(const QString& latitude, const QString& longitude, bool confereFaixa) {
    const QString lat = latitude.trimmed();
    const QString lon = longitude.trimmed();
    if (lat.isEmpty() || lon.isEmpty()) {
        frame::aviso(QStringLiteral(
            "Atenção! Os campos Latitude e Longitude precisam estar informados para que seja "
            "possível Visualizar a Localização no Mapa."));
        return;
    }
    // Digits are required on both sides of the point, and signs other than a leading minus are
    // refused: "-23.55" and "10" match, while "23.", ".5" and "1e3" do not.
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    bool ok = numero.match(lat).hasMatch() && numero.match(lon).hasMatch();
    if (confereFaixa) {
        // The limits themselves are valid: latitude 90 passes and 90.1 does not. Callers that pass
        // confereFaixa as false get the format test only.
        const double la = lat.toDouble(), lo = lon.toDouble();
        ok = ok && la >= -90 && la <= 90 && lo >= -180 && lo <= 180;
    }
    if (!ok) {
        frame::aviso(
            QStringLiteral("Atenção! Latitude e Longitude devem ser números decimais "
                           "válidos (por exemplo -23.55 e -46.63)."));
        return;
    }
    // QUrl and QUrlQuery assemble and encode the address, the pair going out as one value such as
    // "-23.55,-46.63".
    QUrl url(hostMapasCliente());
    url.setPath(QStringLiteral("/maps/search/"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
    consulta.addQueryItem(QStringLiteral("query"), latitude + QLatin1Char(',') + longitude);
    url.setQuery(consulta);
    plat::shell::openDocument(url.toString(QUrl::FullyEncoded));
}

}  // namespace cliente_interno

}  // namespace registry
