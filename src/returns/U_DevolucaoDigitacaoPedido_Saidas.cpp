// The header exits of the re-billed order entry that check a code against
// the user, the agent or the client and complete the order's names.
#include "db/Field.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"

namespace returns {

namespace {

plat::Value doPedido(plat::DataSet& d, const char* nome) {
    return d.fieldByName(QString::fromLatin1(nome)).value();
}

// Null, blanks and the exact text 0 all mean that no code was given. The comparison with 0 is made
// on the untrimmed text, so 00 still counts as a code.
bool codigoVazio(const plat::Value& v) {
    return v.isNull() || v.toString().trimmed().isEmpty() || v.toString() == QLatin1String("0");
}

// The first column of the statement's first row, Null when none.
plat::Value primeiro(const QString& sql, ValoresSql valores) {
    // An unknown code and a code whose column is Null give the same result here, so callers that
    // must tell them apart need a check of their own, such as ExisteSql.
    auto q = AbreSql(sql, valores);
    return q->isEmpty() ? plat::Value() : q->field(0).value();
}

}  // namespace

// Completes the name without checking the code: an unknown company simply clears RAZAO_SOCIAL. As
// in the other exits, edita() comes before the first write to the order.
void TF_DevolucaoDigitacaoPedido::Edt_EmpresaExit() {
    edita();
    pedido()
        .fieldByName(QStringLiteral("RAZAO_SOCIAL"))
        .setValue(primeiro(QStringLiteral("SELECT razao_social FROM talda_fis.empresa"
                                          " WHERE codigo_empresa = :EMPRESA"),
                           {{"EMPRESA", doPedido(pedido(), "CODIGO_EMPRESA")}}));
}

// The name starts as Null and is written on every path, so emptying the region or typing an
// unknown one also removes the name left from the previous region.
void TF_DevolucaoDigitacaoPedido::Edt_RegiaoExit() {
    const plat::Value regiao = doPedido(pedido(), "SEQUENCIAL_REGIAO_VENDA");
    plat::Value nome;
    if (entrada().todasRegioes) {
        nome = primeiro(QStringLiteral("SELECT nome FROM talda_fin.regiao_venda"
                                       " WHERE sequencial_regiao_venda = :REGIAO"),
                        {{"REGIAO", regiao}});
    } else if (!codigoVazio(regiao)) {
        // The join with regiao_usuario is the permission check: without a row for this user the
        // region's name is not found, even though the region exists.
        nome =
            primeiro(QStringLiteral("SELECT rv.nome FROM talda_fin.regiao_venda rv"
                                    " JOIN talda_fin.regiao_usuario ru"
                                    "   ON ru.sequencial_regiao_venda = rv.sequencial_regiao_venda"
                                    " WHERE rv.sequencial_regiao_venda = :REGIAO"
                                    " AND ru.usuario = :USUARIO"),
                     {{"REGIAO", regiao}, {"USUARIO", frame::CurrentDbUser()}});
        // A region the user may not use keeps its code, loses its name and says nothing.
        if (nome.isNull())
            dbRegiao->setFocus();
    }
    edita();
    pedido().fieldByName(QStringLiteral("REGIAO_VENDA")).setValue(nome);
}

// Skips the query when the order has no pending change. A team that is not the user's raises no
// message; it clears the two fields written below.
void TF_DevolucaoDigitacaoPedido::Edt_EquipeExit() {
    const plat::Value codigo = doPedido(pedido(), "CODIGO_EQUIPE_VENDA");
    if (codigo.isNull() || !frame::IsDataSetModified(&pedido()))
        return;
    // The user is bound here, while the look-up button lets the database supply it. DISTINCT keeps
    // a repeated membership row from giving the team twice.
    auto q = AbreSql(QStringLiteral("SELECT DISTINCT /*PRG#270*/ eqp.codigo_equipe_venda,"
                                    " eqp.descricao FROM talda_ven.equipe_venda eqp,"
                                    " talda_ven.equipe_venda_usuario eqp_u"
                                    " WHERE eqp.codigo_equipe_venda = eqp_u.codigo_equipe_venda"
                                    " AND eqp.codigo_equipe_venda = :CODIGO_EQUIPE_VENDA"
                                    " AND eqp_u.username = :USUARIO"),
                     {{"CODIGO_EQUIPE_VENDA", codigo}, {"USUARIO", frame::CurrentDbUser()}});
    edita();
    pedido()
        .fieldByName(QStringLiteral("ID_EQUIPE_VENDA"))
        .setValue(q->isEmpty() ? plat::Value() : q->field(0).value());
    pedido()
        .fieldByName(QStringLiteral("DESCRICAO_EQUIPE_VENDA"))
        .setValue(q->isEmpty() ? plat::Value() : q->field(1).value());
}

// Finds the agent behind the typed entity code, then the order form that depends on the agent.
// Filter E demands a link to one of the user's teams and stops when there is none; filter R takes
// the entity as it is; any other value leaves the agent already in the order. The last two steps
// run in all three cases.
void TF_DevolucaoDigitacaoPedido::Edt_RepresentanteExit() {
    const plat::Value entidade = doPedido(pedido(), "CODIGO_ENTIDADE_REPRESENTANTE");
    if (codigoVazio(entidade) || !frame::IsDataSetModified(&pedido()))
        return;
    edita();
    if (vFiltro_digitacao_pedido == QLatin1String("E")) {
        const plat::Value equipe = doPedido(pedido(), "CODIGO_EQUIPE_VENDA");
        // The team narrows the search only when the order has one; otherwise any team of the user
        // will do. EQUIPE is passed either way, so this relies on AbreSql accepting a value whose
        // name is not in the statement.
        auto q = AbreSql(
            QStringLiteral("SELECT r.codigo_representante, r.razao_social, r.nome_fantasia"
                           " FROM talda_ven.entidade e, talda_fin.representante r,"
                           " talda_ven.equipe_venda_membro m, talda_ven.equipe_venda_usuario u"
                           " WHERE e.id_entidade = r.id_entidade"
                           " AND r.codigo_representante = m.codigo_representante"
                           " AND u.codigo_equipe_venda = m.codigo_equipe_venda"
                           " AND u.username = :USUARIO"
                           " AND e.codigo_entidade = :codigo_entidade_representante") +
                (codigoVazio(equipe) ? QString()
                                     : QStringLiteral(" AND m.codigo_equipe_venda = :EQUIPE")),
            {{"USUARIO", frame::CurrentDbUser()},
             {"codigo_entidade_representante", entidade},
             {"EQUIPE", equipe}});
        // aborta() has to leave the method, because the lines after this block read the first row
        // without another test.
        if (q->isEmpty()) {
            frame::aviso(
                QStringLiteral("Este representante não existe ou não está relacionado\r"
                               "com a Equipe de Venda informada !"));
            // While representanteDigitando_ is set the focus stays where it is; the message and
            // the abort still happen.
            if (!representanteDigitando_)
                dbRepresentante->setFocus();
            frame::aborta();
        }
        pedido().fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).setValue(q->field(0).value());
        pedido()
            .fieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"))
            .setValue(q->field(2).value());
    } else if (vFiltro_digitacao_pedido == QLatin1String("R")) {
        // The LEFT JOIN keeps an entity that is not an agent: its trade name is filled in and the
        // agent code becomes Null. An entity code that does not exist clears both fields.
        auto q =
            AbreSql(QStringLiteral("SELECT r.codigo_representante, e.fantasia"
                                   " FROM talda_ven.entidade e LEFT JOIN talda_fin.representante r"
                                   "   ON r.id_entidade = e.id_entidade"
                                   " WHERE e.codigo_entidade = :ENTIDADE"),
                    {{"ENTIDADE", entidade}});
        pedido()
            .fieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))
            .setValue(q->isEmpty() ? plat::Value() : q->field(0).value());
        pedido()
            .fieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"))
            .setValue(q->isEmpty() ? plat::Value() : q->field(1).value());
    }
    // Reads CODIGO_REPRESENTANTE back from the order, so it must follow the branches that set it.
    // If they left it Null, no row matches and FORMA_PEDIDO is cleared.
    pedido()
        .fieldByName(QStringLiteral("FORMA_PEDIDO"))
        .setValue(primeiro(QStringLiteral("SELECT venda_padrao FROM talda_fin.representante"
                                          " WHERE codigo_representante = :REPRESENTANTE"),
                           {{"REPRESENTANTE", doPedido(pedido(), "CODIGO_REPRESENTANTE")}}));
    // Called last, when the agent and the order form are already in the order.
    descontos();
}

// Checks first and writes after: a price table that is not linked to the agent aborts before
// edita(), so the old description is not touched.
void TF_DevolucaoDigitacaoPedido::Edt_TabelaExit() {
    const plat::Value numero = doPedido(pedido(), "NUMERO_TABELA");
    if (codigoVazio(numero) || !frame::IsDataSetModified(&pedido()))
        return;
    // The leading blank matters, since this piece is glued straight after the :REPRESENTANTE
    // parameter. With the flag at any value but 1, the company takes no part in the check.
    const QString daEmpresa = tabela_preco_descentralizada == 1
                                  ? QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA ")
                                  : QString();
    if (!ExisteSql(
            QStringLiteral("SELECT /*PRG #5122*/ 1 FROM TALDA_VEN.TABELA_PRECO_REPRESENTANTE R,"
                           " TALDA_VEN.TABELA_PRECO T"
                           " WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
                           " AND T.NUMERO_TABELA = :NUMERO_TABELA"
                           " AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE") +
                daEmpresa,
            {{"NUMERO_TABELA", numero},
             {"REPRESENTANTE", doPedido(pedido(), "CODIGO_REPRESENTANTE")},
             {"CODIGO_EMPRESA", doPedido(pedido(), "CODIGO_EMPRESA")}})) {
        frame::erro(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"));
        frame::aborta();
    }
    edita();
    // The company is bound, never pasted into the condition.
    pedido()
        .fieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))
        .setValue(
            primeiro(QStringLiteral("SELECT descricao FROM talda_ven.tabela_preco"
                                    " WHERE numero_tabela = :NUMERO"
                                    " AND codigo_empresa = :EMPRESA"),
                     {{"NUMERO", numero}, {"EMPRESA", doPedido(pedido(), "CODIGO_EMPRESA")}}));
}

// Has no test for a modified order, unlike the price table and the collection kind, so a term
// already in the order is checked against the current client on every exit.
void TF_DevolucaoDigitacaoPedido::Edt_CondicaoExit() {
    const plat::Value codigo = doPedido(pedido(), "CODIGO_CONDICAO_PAGAMENTO");
    if (codigoVazio(codigo))
        return;
    // Goes from the term to the situations that allow it, then to the clients in such a situation,
    // and asks whether the order's client is among them. The CAST makes the bound code text, so
    // that 30 is compared as '30' with the code column.
    if (!ExisteSql(
            QStringLiteral("SELECT 1 FROM talda_ven.condicao_pagamento p"
                           " JOIN talda_fin.condicao_situacao s"
                           "   ON s.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento"
                           " JOIN talda_fin.cliente c"
                           "   ON c.sequencial_situacao_cliente = s.sequencial_situacao_cliente"
                           " JOIN talda_ven.entidade e ON e.id_entidade = c.id_entidade"
                           " WHERE p.codigo_condicao_pagamento = CAST(:CODIGO AS varchar)"
                           " AND e.codigo_entidade = :CLIENTE"),
            {{"CODIGO", codigo}, {"CLIENTE", doPedido(pedido(), "CODIGO_ENTIDADE_CLIENTE")}})) {
        frame::erro(
            QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"));
        frame::aborta();
    }
    edita();
    pedido()
        .fieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"))
        .setValue(
            primeiro(QStringLiteral("SELECT descricao FROM talda_ven.condicao_pagamento"
                                    " WHERE codigo_condicao_pagamento = CAST(:CODIGO AS varchar)"),
                     {{"CODIGO", codigo}}));
}

// The flag decides who must own the collection kind: the client when it is 1, the agent otherwise.
// Both checks start from the entity code in the order and reach the client or agent through the
// entity table, and the error text follows the same choice.
void TF_DevolucaoDigitacaoPedido::Edt_EspecieExit() {
    const plat::Value especie = doPedido(pedido(), "ID_ESPECIE_COBRANCA");
    if (codigoVazio(especie) || !frame::IsDataSetModified(&pedido()))
        return;
    const bool doCliente = especie_pagamento_cliente == 1;
    const bool valida =
        doCliente
            ? ExisteSql(
                  QStringLiteral("SELECT 1 FROM talda_fin.especie_cobranca_cliente x"
                                 " JOIN talda_fin.cliente c ON c.codigo_cliente = x.codigo_cliente"
                                 " JOIN talda_ven.entidade e ON e.id_entidade = c.id_entidade"
                                 " WHERE x.id_especie_cobranca = :ESPECIE"
                                 " AND e.codigo_entidade = :ENTIDADE"),
                  {{"ESPECIE", especie},
                   {"ENTIDADE", doPedido(pedido(), "CODIGO_ENTIDADE_CLIENTE")}})
            : ExisteSql(QStringLiteral("SELECT 1 FROM talda_fin.especie_cobranca_repres x"
                                       " JOIN talda_fin.representante r"
                                       "   ON r.codigo_representante = x.codigo_representante"
                                       " JOIN talda_ven.entidade e ON e.id_entidade = r.id_entidade"
                                       " WHERE x.id_especie_cobranca = :ESPECIE"
                                       " AND e.codigo_entidade = :ENTIDADE"),
                        {{"ESPECIE", especie},
                         {"ENTIDADE", doPedido(pedido(), "CODIGO_ENTIDADE_REPRESENTANTE")}});
    if (!valida) {
        frame::erro(
            doCliente
                ? QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!")
                : QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"));
        frame::aborta();
    }
    edita();
    // The link was proved above, so the description is read by the kind's id alone.
    pedido()
        .fieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))
        .setValue(primeiro(QStringLiteral("SELECT descricao FROM talda_fin.especie_cobranca"
                                          " WHERE id_especie_cobranca = :ESPECIE"),
                           {{"ESPECIE", especie}}));
}

}  // namespace returns
