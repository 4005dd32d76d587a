/*
 * Fills the description beside each code of the client record and offers a search for the code.
 * Leaving an edit looks the code up and writes its text into the same record, which must already
 * be in edit. The search buttons hand frame::Pesquisa a statement, the field that takes the chosen
 * code and, as the closing step, the same exit handler, so a typed code and a picked one get their
 * description the same way. The last method ties the PIS and COFINS rates to their check boxes.
 */
#include "registry/U_Entidade2_Cliente.h"

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Cliente_Interno.h"
#include "registry/U_Entidade2_Cliente_Listas.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/BandedGridView.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

// The client screen's code edits: region, situation, sector, registration
// type and route, each with its look-up and its description.

namespace registry {

using namespace cliente_interno;

namespace {

// The description of a code, by its table.
void descricaoCliente(plat::DataSet& c, const char* codigo, const char* tabela, const char* coluna,
                      const char* chave, const char* descricao) {
    // Moving through a record that is only being viewed must not write to it, so nothing is looked
    // up outside an edit.
    if (!c.editing() || campoCliente(c, codigo).isNull())
        return;
    // For sector 7 this reads Descricao from TALDA_VEN.SETOR_ENTREGA where Codigo_Setor_Entrega is
    // 7 and puts it into DESCRICAO_SETOR_ENTREGA.
    poeCliente(
        c, descricao,
        frame::LookupValue(QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                           QString::fromLatin1(chave), QString(), campoCliente(c, codigo).value()));
}

}  // namespace

// ---------------------------------------------------------------- code edits

void TF_Entidade2_Cliente::dbeRegiaoVendaExit() {
    descricaoCliente(qryCliente, "SEQUENCIAL_REGIAO_VENDA", "TALDA_FIN.REGIAO_VENDA", "NOME",
                     "SEQUENCIAL_REGIAO_VENDA", "DESCRICAO_REGIAO");
}
void TF_Entidade2_Cliente::DBESITUACAOExit() {
    descricaoCliente(qryCliente, "CODIGO_SITUACAO", "TALDA_FIN.SITUACAO_CLIENTE", "Descricao",
                     "CODIGO_SITUACAO", "DESCRICAO_SITUACAO");
}
void TF_Entidade2_Cliente::dbeSetorExit() {
    descricaoCliente(qryCliente, "CODIGO_SETOR_ENTREGA", "TALDA_VEN.SETOR_ENTREGA", "Descricao",
                     "Codigo_Setor_Entrega", "DESCRICAO_SETOR_ENTREGA");
}
void TF_Entidade2_Cliente::dbeTipoCadastroExit() {
    descricaoCliente(qryCliente, "CODIGO_TIPO_CADASTRO", "TALDA_FIN.TIPO_CADASTRO", "Descricao",
                     "Codigo", "DESCRICAO_TIPO_CADASTRO");
}

void TF_Entidade2_Cliente::edtRotaExit() {
    if (!qryCliente.editing())
        return;
    const double rota = campoCliente(qryCliente, "ID_CIDADE_REGIAO").asFloat();
    // The code is cut to a whole number before the test, so 0 and 0.5 both mean no route, and the
    // old description is removed without a look-up.
    if (qint64(rota) == 0) {
        poeCliente(qryCliente, "DESCRICAO_CIDADE_REGIAO", plat::Value());
        return;
    }
    // The description is put together by the database from the city, its state and the distance,
    // as in "Campinas - SP - Km Rota 120".
    const plat::Value v = frame::LookupValue(
        QStringLiteral("TALDA_FIN.CIDADE_REGIAO CR JOIN TALDA_FIN.CIDADE CD ON CD.ID_CIDADE = "
                       "CR.ID_CIDADE"),
        QStringLiteral("CD.DESCRICAO || ' - ' || CD.UF || ' - ' || 'Km Rota ' || CR.KM_ROTA"),
        QStringLiteral("CR.ID_CIDADE_REGIAO"), QString(), rota);
    poeCliente(qryCliente, "DESCRICAO_CIDADE_REGIAO", v);
    // By now the null has replaced the former text, so the notice never stands beside the
    // description of another route.
    if (v.isNull())
        frame::aviso(QStringLiteral("ATENÇÃO! Rota não localizado, por favor verifique!"));
}

// The code is the second column of the statement and resultado names that position, so the two
// must change together. Only the column is put in upper case by the statement, so the search word
// has to arrive in upper case to match.
void TF_Entidade2_Cliente::sbPesquisaRegiaoClick() {
    frame::Pesquisa(qryCliente,
                    {.edit = dbeRegiaoVenda,
                     .sql = QStringLiteral(
                         "SELECT /*PRG#4358*/ NOME \"Nome\", SEQUENCIAL_REGIAO_VENDA \"Código\"\n"
                         "  FROM TALDA_FIN.REGIAO_VENDA WHERE UPPER(NOME) LIKE :WordSearch\n"
                         " ORDER BY NOME"),
                     .resultado = 2,
                     .dialogo = frame::PesquisaDialogo::Global,
                     .campo = QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                     .saida = [this] { dbeRegiaoVendaExit(); }},
                    [this] {
                        // A record that was only being viewed is put into edit first and then
                        // passed to HabilitaSituacao by its ID_ENTIDADE. One already in edit skips
                        // both steps.
                        if (!qryCliente.editing()) {
                            qryCliente.edit();
                            HabilitaSituacao(campoCliente(qryCliente, "ID_ENTIDADE").asFloat());
                        }
                    });
}

void TF_Entidade2_Cliente::sbPesquisaSituacaoClick() {
    frame::Pesquisa(
        qryCliente,
        {.edit = DBESITUACAO,
         .sql = QStringLiteral(
             "SELECT /*PRG#4358*/ DESCRICAO \"Descrição\", CODIGO_SITUACAO \"Código\"\n"
             "  FROM TALDA_FIN.SITUACAO_CLIENTE WHERE UPPER(DESCRICAO) LIKE :WordSearch\n"
             " ORDER BY DESCRICAO"),
         .resultado = 2,
         .dialogo = frame::PesquisaDialogo::Global,
         .campo = QStringLiteral("CODIGO_SITUACAO"),
         .saida = [this] { DBESITUACAOExit(); }});
}

// This statement has no :WordSearch condition, so it covers the whole sector table, and no dialog
// kind is named for it.
void TF_Entidade2_Cliente::b_SetorClick() {
    frame::Pesquisa(
        qryCliente,
        {.edit = dbeSetor,
         .sql = QStringLiteral("SELECT /*PRG#4358*/ Descricao \"Descrição\", Codigo_Setor_Entrega "
                               "\"Código\"\n  FROM TALDA_VEN.Setor_Entrega"),
         .resultado = 2,
         .campo = QStringLiteral("CODIGO_SETOR_ENTREGA"),
         .saida = [this] { dbeSetorExit(); }});
}

// Only the registration types linked to the database user of the session are offered. DISTINCT
// keeps a type from appearing twice when the join finds it more than once.
void TF_Entidade2_Cliente::b_tipo_cadastroClick() {
    frame::Pesquisa(
        qryCliente,
        {.edit = dbeTipoCadastro,
         .sql = QStringLiteral(
             "SELECT /*PRG#4358*/ DISTINCT T.Descricao \"Descrição\", T.Codigo \"Código\"\n"
             "  FROM TALDA_FIN.Tipo_Cadastro T\n"
             "  JOIN TALDA_FIN.tipo_cadastro_usuario U ON U.id_tipo_cadastro = "
             "T.id_tipo_cadastro\n"
             " WHERE U.usuario = SESSION_USER\n"
             " ORDER BY T.Codigo"),
         .resultado = 2,
         .campo = QStringLiteral("CODIGO_TIPO_CADASTRO"),
         .saida = [this] { dbeTipoCadastroExit(); }});
}

void TF_Entidade2_Cliente::btnRotaClick() {
    // The handler may be reached without a mouse click on the button, so the disabled state is
    // tested here as well.
    if (!btnRota->isEnabled())
        return;
    frame::Pesquisa(
        qryCliente,
        {.edit = edtRota,
         .sql = QStringLiteral("SELECT /*PRG#4358*/ CR.ID_CIDADE_REGIAO \"Código\", CD.DESCRICAO "
                               "\"Cidade\",\n       CD.UF \"UF\", CR.KM_ROTA \"Km Rota\"\n"
                               "  FROM TALDA_FIN.CIDADE_REGIAO CR\n"
                               "  JOIN TALDA_FIN.CIDADE CD ON CD.ID_CIDADE = CR.ID_CIDADE"),
         .campoPadrao = 2,
         .operadorPadrao = 3,
         .campo = QStringLiteral("ID_CIDADE_REGIAO"),
         .saida = [this] {
             // The focus returns to the route edit before the look-up, so a notice about a missing
             // route leaves the user at the code to correct.
             edtRota->setFocus();
             edtRotaExit();
         }});
}

void TF_Entidade2_Cliente::BeneficioPisCofinsClick() {
    // Check boxes that change while another tab is in front neither clear the rates nor touch the
    // edits.
    if (PageControl1->activePage() != tsSuframa)
        return;
    const bool algum = cbBeneficioPisCofins->checked() || cbObsPisCofins->checked();
    // Either box is enough to keep the rates. With both off they are set to null, but only in a
    // record being edited; the edits are enabled or disabled in both cases.
    if (!algum && qryCliente.editing()) {
        poeCliente(qryCliente, "ALIQUOTA_PIS", plat::Value());
        poeCliente(qryCliente, "ALIQUOTA_COFINS", plat::Value());
    }
    dbeAliquotaPis->setEnabled(algum);
    dbeAliquotaCofins->setEnabled(algum);
}

}  // namespace registry
