// The look-up buttons of the re-billed order entry. The statements that
// depend on the order read its numeric keys when the button is clicked.
#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"

namespace returns {

namespace {

// A key of the order as a number in the statement: never text the user typed.
QString chaveNumerica(plat::DataSet& d, const char* campo) {
    // The key passes through a double and then qint64, so 15.0 becomes 15 and a fraction is cut
    // off. Null becomes the SQL word NULL; a plain comparison with it is never true, so the
    // look-up comes back empty and the statement stays valid.
    const plat::Value v = d.fieldByName(QString::fromLatin1(campo)).value();
    return v.isNull() ? QStringLiteral("NULL") : QString::number(qint64(v.toDouble()));
}

}  // namespace

// Each look-up is one row of a table, and the loop at the end turns the rows into click handlers.
// A new look-up needs only a new row. The exit travels with the row, so a code picked from the
// list is completed by the same method as one left in the box.
void TF_DevolucaoDigitacaoPedido::criaPesquisas() {
    struct Botao {
        plat::SpeedButton* botao;
        plat::DBEdit* edit;
        const char* campo;
        // Column of the statement, counted from 1, that holds the code: 1 where the code is
        // selected first, as for the company, 2 where the description comes first, as for the
        // price table. Reordering a SELECT means changing this number too.
        int resultado;
        int campoPadrao;
        std::function<QString()> sql;
        std::function<void()> saida;
    };
    // The lambdas below refer to the data set itself and not to this local name, so they stay
    // valid after the method returns, for as long as the assistant's Q_Pedido exists.
    plat::DataSet& p = assistente_->Q_Pedido;
    // An SQL expression, joined in without quotes so that the database fills in the login. Within
    // quotes it would be compared as literal text.
    const QString usuario = QStringLiteral("session_user");
    const std::vector<Botao> botoes = {
        {B_Empresa, dbEmpresa, "CODIGO_EMPRESA", 1, 2,
         [] {
             // Column 2 shows the code padded to two digits before the name, so company 3 reads
             // (03), while column 1 keeps the plain number.
             return QStringLiteral(
                 "SELECT codigo_empresa \"Código Empresa\", '(' || lpad(codigo_empresa::text, 2,"
                 " '0') || ') ' || razao_social \"Razão Social\" FROM talda_fis.empresa"
                 " WHERE talda.permissao_empresa(codigo_empresa) = 1");
         },
         [this] { Edt_EmpresaExit(); }},
        {B_Regiao, dbRegiao, "SEQUENCIAL_REGIAO_VENDA", 1, 2,
         [this, usuario] {
             // The + binds tighter than the conditional, so the user is appended only to the
             // restricted statement. The first one has no WHERE to complete.
             return entrada().todasRegioes
                        ? QStringLiteral(
                              "SELECT sequencial_regiao_venda \"Código\", nome \"Nome\""
                              " FROM talda_fin.regiao_venda")
                        : QStringLiteral(
                              "SELECT rv.sequencial_regiao_venda \"Código\","
                              " rv.nome \"Nome\" FROM talda_fin.regiao_venda rv"
                              " JOIN talda_fin.regiao_usuario ru"
                              "   ON ru.sequencial_regiao_venda = rv.sequencial_regiao_venda"
                              " WHERE ru.usuario = ") +
                              usuario;
         },
         [this] { Edt_RegiaoExit(); }},
        {B_EquipeVenda, dbEquipeVenda, "CODIGO_EQUIPE_VENDA", 1, 2,
         [usuario] {
             return QStringLiteral(
                        "SELECT e.codigo_equipe_venda \"Código\", e.descricao"
                        " \"Descrição\" FROM talda_ven.equipe_venda e"
                        " JOIN talda_ven.equipe_venda_usuario u"
                        "   ON u.codigo_equipe_venda = e.codigo_equipe_venda"
                        " WHERE u.username = ") +
                    usuario + QStringLiteral(" ORDER BY 2");
         },
         [this] { Edt_EquipeExit(); }},
        {B_Representante, dbRepresentante, "CODIGO_ENTIDADE_REPRESENTANTE", 1, 2,
         [&p] {
             // With region 7 in the order only agents linked to region 7 appear; with no region
             // the list is empty. DISTINCT folds agent records that share entity code and trade
             // name into one line.
             return QStringLiteral(
                        "SELECT DISTINCT e.codigo_entidade \"Código\", e.fantasia"
                        " \"Nome Fantasia\" FROM talda_fin.representante r"
                        " JOIN talda_ven.entidade e ON e.id_entidade = r.id_entidade"
                        " JOIN talda_fin.regiao_representante rr"
                        "   ON rr.codigo_representante = r.codigo_representante"
                        " WHERE rr.sequencial_regiao_venda = ") +
                    chaveNumerica(p, "SEQUENCIAL_REGIAO_VENDA");
         },
         [this] { Edt_RepresentanteExit(); }},
        {B_Cliente, dbCliente, "CODIGO_ENTIDADE_CLIENTE", 1, 2,
         [&p] {
             // COALESCE makes the agent optional. With agent 15 only the links of agent 15 pass;
             // with none the condition becomes COALESCE(NULL, cr.codigo_representante), which
             // compares the column with itself and lets every linked client through.
             return QStringLiteral(
                        "SELECT e.codigo_entidade \"Código\", e.fantasia \"Fantasia\","
                        " e.nome \"Razão Social\", e.cpf_cnpj \"CNPJ\""
                        " FROM talda_fin.cliente_representante cr"
                        " JOIN talda_fin.cliente c ON c.codigo_cliente = cr.codigo_cliente"
                        " JOIN talda_ven.entidade e ON e.id_entidade = c.id_entidade"
                        " WHERE cr.codigo_representante = COALESCE(") +
                    chaveNumerica(p, "CODIGO_REPRESENTANTE") +
                    QStringLiteral(", cr.codigo_representante) ORDER BY 2");
         },
         [this] { Edt_ClienteExit(); }},
        {B_Secao, dbSecao, "ID_SECAO_COMERCIAL", 2, 1,
         [&p] {
             return QStringLiteral(
                        "SELECT sc.descricao \"Descrição\", sc.id_secao_comercial"
                        " \"Código\" FROM talda_ven.secao_comercial sc"
                        " JOIN talda_ven.secao_comercial_cliente scc"
                        "   ON scc.id_secao_comercial = sc.id_secao_comercial"
                        " WHERE scc.codigo_cliente = ") +
                    chaveNumerica(p, "CODIGO_CLIENTE");
         },
         [this] { Edt_SecaoExit(); }},
        {B_Categoria, dbCategoria, "SEQUENCIAL_CATEGORIA_PEDIDO", 1, 1,
         [this, &p] {
             // Only this half carries the quoted headings, because a UNION takes its column names
             // from its first SELECT. Both halves must keep the same columns in the same order.
             const QString rep =
                 QStringLiteral(
                     "SELECT c.sequencial_categoria_pedido \"Código\", c.descricao"
                     " \"Descrição\" FROM talda_ven.categoria_pedido c"
                     " JOIN talda_ven.categoria_pedido_representante r"
                     "   ON r.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
                     " WHERE r.codigo_representante = ") +
                 chaveNumerica(p, "CODIGO_REPRESENTANTE");
             const QString cli =
                 QStringLiteral(
                     "SELECT c.sequencial_categoria_pedido, c.descricao"
                     " FROM talda_ven.categoria_pedido c"
                     " JOIN talda_ven.categoria_pedido_cliente r"
                     "   ON r.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
                     " WHERE r.codigo_cliente = ") +
                 chaveNumerica(p, "CODIGO_CLIENTE");
             // 0 offers the agent's categories, 1 the client's, any other value both. UNION drops
             // duplicates, so a category granted to agent and client alike is listed once.
             return vFiltroCategoriaVenda == 0   ? rep
                    : vFiltroCategoriaVenda == 1 ? cli
                                                 : rep + QStringLiteral(" UNION ") + cli;
         },
         [this] { Edt_CategoriaExit(); }},
        {B_Tabela, dbTabela, "NUMERO_TABELA", 2, 1,
         [this, &p] {
             // A Null in cancelado counts as not cancelled. Without COALESCE, Null <> 1 would
             // itself be Null and the row would drop out.
             QString sql = QStringLiteral(
                               "SELECT t.descricao \"Descrição\", t.numero_tabela \"Número\""
                               " FROM talda_ven.tabela_preco t"
                               " JOIN talda_ven.tabela_preco_representante tr"
                               "   ON tr.sequencial_tabela_preco = t.sequencial_tabela_preco"
                               " WHERE COALESCE(t.cancelado, 0) <> 1"
                               " AND tr.codigo_representante = ") +
                           chaveNumerica(p, "CODIGO_REPRESENTANTE");
             if (tabela_preco_descentralizada == 1)
                 sql += QStringLiteral(" AND t.codigo_empresa = ") +
                        chaveNumerica(p, "CODIGO_EMPRESA");
             return sql;
         },
         [this] { Edt_TabelaExit(); }},
        {B_Condicao, dbCondicao, "CODIGO_CONDICAO_PAGAMENTO", 2, 1,
         [&p] {
             // The client is not tied to payment terms directly: its situation is, and the terms
             // allowed for that situation are listed. Edt_CondicaoExit follows the same chain.
             return QStringLiteral(
                        "SELECT cp.descricao \"Descrição\","
                        " cp.codigo_condicao_pagamento \"Código\""
                        " FROM talda_fin.cliente c JOIN talda_fin.condicao_situacao cs"
                        "   ON cs.sequencial_situacao_cliente = c.sequencial_situacao_cliente"
                        " JOIN talda_ven.condicao_pagamento cp"
                        "   ON cp.sequencial_condicao_pagamento = cs.sequencial_condicao_pagamento"
                        " WHERE c.codigo_cliente = ") +
                    chaveNumerica(p, "CODIGO_CLIENTE");
         },
         [this] { Edt_CondicaoExit(); }},
        {B_Especie, dbEspecie, "ID_ESPECIE_COBRANCA", 2, 1,
         [this, &p] {
             // Edt_EspecieExit picks its check by the same flag, so list and check must change
             // together.
             const bool doCliente = especie_pagamento_cliente == 1;
             // The text stops at JOIN because each branch supplies the link table under the alias
             // x, with its ON, its WHERE and the matching key. A tipo outside the four listed is
             // shown by its raw code.
             return QStringLiteral(
                        "SELECT e.descricao \"Descrição\", e.id_especie_cobranca"
                        " \"Código\", CASE e.tipo WHEN 'CO' THEN 'Cobrança'"
                        " WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré'"
                        " WHEN 'AV' THEN 'À Vista' ELSE e.tipo END \"Tipo\""
                        " FROM talda_fin.especie_cobranca e JOIN ") +
                    (doCliente ? QStringLiteral("talda_fin.especie_cobranca_cliente x"
                                                " ON x.id_especie_cobranca = e.id_especie_cobranca"
                                                " WHERE x.codigo_cliente = ") +
                                     chaveNumerica(p, "CODIGO_CLIENTE")
                               : QStringLiteral("talda_fin.especie_cobranca_repres x"
                                                " ON x.id_especie_cobranca = e.id_especie_cobranca"
                                                " WHERE x.codigo_representante = ") +
                                     chaveNumerica(p, "CODIGO_REPRESENTANTE"));
         },
         [this] { Edt_EspecieExit(); }},
    };
    for (const Botao& b : botoes) {
        // b is captured by value because botoes is destroyed when this method returns and a
        // reference would dangle.
        b.botao->onClick = [this, b](QWidget&) {
            frame::PesquisaCampo c;
            c.edit = b.edit;
            c.sql = b.sql();
            c.resultado = b.resultado;
            c.campoPadrao = b.campoPadrao;
            c.operadorPadrao = 2;
            c.dialogo = frame::PesquisaDialogo::Global2;
            c.campo = QString::fromLatin1(b.campo);
            c.saida = b.saida;
            frame::Pesquisa(assistente_->Q_Pedido, c, [this] { edita(); });
        };
    }
}

}  // namespace returns
