/*
 * Reads, creates and checks one sales order through a dataset. PreparaPedido gives the query its
 * SELECT and its write statements, NovoPedido fills a fresh row with its key and defaults, and
 * ValidaPedido runs the business checks on the row's current values. The checks share the small
 * SQL helpers at the top and do more than judge: several turn typed codes into keys and write them
 * back into the row, so their order matters. A failed check shows its message and leaves through
 * frame::aborta, so the remaining ones don't run. Nothing here posts the order.
 */
#include "returns/PedidoRefaturado.h"

#include <QDate>
#include <initializer_list>
#include <memory>
#include <utility>

#include "db/Field.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"

namespace returns {

namespace {

// Sets by name the parameters that the SQL text really has and skips the other values. Callers
// rely on this where a clause is optional: validaTabela passes EMPRESA and validaAgenteRegiao
// passes USUARIO even when the text doesn't use them. A misspelt name is skipped just as quietly,
// and its parameter stays unset.
void liga(plat::Query& q, ValoresSql valores) {
    for (const auto& [nome, valor] : valores)
        if (plat::Param* p = q.params().find(QString::fromLatin1(nome)))
            p->setValue(valor);
}

}  // namespace

// Hands over a query that is already open. The caller owns it and can read its rows for as long as
// it keeps the pointer.
std::unique_ptr<plat::Query> AbreSql(const QString& sql, ValoresSql valores) {
    auto q = std::make_unique<plat::Query>();
    // The text goes in first, because liga looks among the parameters that this text brings.
    q->sql().setText(sql);
    liga(*q, valores);
    q->open();
    return q;
}

// For statements that give back no rows; the query lives only for this call.
void ExecutaSql(const QString& sql, ValoresSql valores) {
    plat::Query q;
    q.sql().setText(sql);
    liga(q, valores);
    q.execSql();
}

// One row is enough for true, whatever its columns hold, which is why the checks just select a
// constant 1. The temporary query is gone at the end of the expression.
bool ExisteSql(const QString& sql, ValoresSql valores) {
    return !AbreSql(sql, valores)->isEmpty();
}

namespace {

plat::Field& campo(plat::DataSet& d, const char* nome) {
    return d.fieldByName(QString::fromLatin1(nome));
}

plat::Value valor(plat::DataSet& d, const char* nome) {
    return campo(d, nome).value();
}

// Ends a failed check: the user reads the message, then frame::aborta leaves the operation. Being
// noreturn, it needs no return after it, and the lines that follow a call can count on the check
// having passed.
[[noreturn]] void recusa(const QString& texto, plat::MsgType tipo) {
    plat::messageDlg(texto, tipo, plat::Btn::Ok);
    frame::aborta();
}

// The columns of the order itself, in the read and in both branches.
const char* const kColunasPedido =
    "p.sequencial_pedido, p.numero_pedido, p.codigo_empresa, p.data_emissao,"
    " p.sequencial_categoria_pedido, p.codigo_cliente, p.sequencial_tabela_preco,"
    " p.sequencial_condicao_pagamento, p.codigo_representante, p.data_chegada,"
    " p.desconto_promocional, p.desconto_concedido, p.desconto_duplicata, p.desconto_especial,"
    " p.pedido_cliente, p.observacao, p.observacao_nota, p.usuario_digitacao, p.forma_pedido,"
    " p.id_especie_cobranca, p.situacao, p.mercado, p.ordem_carregamento,"
    " p.sequencial_regiao_venda, p.data_cancelamento, p.data_entrega, p.id_secao_comercial,"
    " p.id_equipe_venda, p.comissao, p.sequencial_cota, p.sequencial_redespacho,"
    " p.preferencia_faturamento, p.valor_frete, p.codigo_natureza_operacao,"
    " p.codigo_natureza_remessa, p.sequencial_romaneio,"
    " date_trunc('day', p.data_emissao) emissao, rv.nome regiao_venda,"
    " ec.codigo_entidade codigo_entidade_cliente, ec.cpf_cnpj cgc_cliente,"
    " ec.fantasia nome_fantasia_cliente, ec.nome razao_social_cliente,"
    " c.sequencial_situacao_cliente, sc.descricao descricao_situacao_cliente,"
    " c.sequencial_tabela_preco tabela_cliente, tp.numero_tabela,"
    " tp.descricao descricao_tabela_preco, cp.codigo_condicao_pagamento,"
    " cp.descricao descricao_condicao_pagamento, er.codigo_entidade codigo_entidade_representante,"
    " er.nome razao_social_representante, er.fantasia nome_fantasia_representante,"
    " es.descricao descricao_especie_cobranca, cat.descricao descricao_categoria,"
    " COALESCE((SELECT SUM(CASE WHEN i.tipo_unidade_medida = 'U'"
    "                       THEN i.quantidade * pr.peso_liquido * i.valor_unitario"
    "                       ELSE i.quantidade * i.valor_unitario END)"
    "             FROM talda_ven.item_pedido i JOIN talda_ven.produto pr"
    "               ON pr.sequencial_produto = i.sequencial_produto"
    "            WHERE i.sequencial_pedido = p.sequencial_pedido), 0) valor_total,"
    " COALESCE((SELECT MAX(ecr.pedido_minimo) FROM talda_fin.especie_cobranca_repres ecr"
    "            WHERE ecr.codigo_representante = p.codigo_representante"
    "              AND ecr.id_especie_cobranca = p.id_especie_cobranca), 0) pedido_minimo,"
    " (SELECT COUNT(*) FROM talda_ven.item_pedido i"
    "   WHERE i.sequencial_pedido = p.sequencial_pedido) quantia_itens,"
    " (SELECT COUNT(*) FROM talda_mat.nota_saida n"
    "   WHERE n.sequencial_pedido = p.sequencial_pedido) nota_saida,"
    " COALESCE((SELECT SUM(CASE WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade"
    "                       ELSE pr.peso_liquido * i.quantidade END)"
    "             FROM talda_ven.item_pedido i JOIN talda_ven.produto pr"
    "               ON pr.sequencial_produto = i.sequencial_produto"
    "            WHERE i.sequencial_pedido = p.sequencial_pedido), 0) peso,"
    " ro.lacre numero_lacre, em.razao_social, secao.descricao descricao_secao_comercial,"
    " r.percentual_limite_pedido";

// Follows the column list in both branches of the read. Only the company is required: the other
// joins are LEFT, so an order without a price table, a client or a romaneio still comes back, with
// nulls in those columns. It must not end in a WHERE, since the second branch adds one more JOIN
// right behind it.
const char* const kJuncoes =
    " FROM talda_ven.pedido p"
    " JOIN talda_fis.empresa em ON em.codigo_empresa = p.codigo_empresa"
    " LEFT JOIN talda_fin.representante r ON r.codigo_representante = p.codigo_representante"
    " LEFT JOIN talda_ven.entidade er ON er.id_entidade = r.id_entidade"
    " LEFT JOIN talda_fin.cliente c ON c.codigo_cliente = p.codigo_cliente"
    " LEFT JOIN talda_ven.entidade ec ON ec.id_entidade = c.id_entidade"
    " LEFT JOIN talda_fin.situacao_cliente sc"
    "   ON sc.sequencial_situacao_cliente = c.sequencial_situacao_cliente"
    " LEFT JOIN talda_ven.tabela_preco tp ON tp.sequencial_tabela_preco = p.sequencial_tabela_preco"
    " LEFT JOIN talda_ven.condicao_pagamento cp"
    "   ON cp.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento"
    " LEFT JOIN talda_ven.categoria_pedido cat"
    "   ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido"
    " LEFT JOIN talda_fin.especie_cobranca es ON es.id_especie_cobranca = p.id_especie_cobranca"
    " LEFT JOIN talda_fin.regiao_venda rv ON rv.sequencial_regiao_venda = p.sequencial_regiao_venda"
    " LEFT JOIN talda_ven.romaneio ro ON ro.sequencial_romaneio = p.sequencial_romaneio"
    " LEFT JOIN talda_ven.secao_comercial secao ON secao.id_secao_comercial = p.id_secao_comercial";

}  // namespace

// The read puts two branches together with UNION ALL: orders without a sales team, whose team
// columns are typed nulls, and orders with one, joined to equipe_venda. The branches match their
// columns by position, so a column added to one has to be added to the other at the same place;
// the shared column list takes care of all but the last two.
void PreparaPedido(plat::Query& pedido, plat::UpdateSql& gravacao) {
    pedido.setName(QStringLiteral("Q_Pedido"));
    // The list also works out value and weight per item. Value multiplies by the net weight only
    // for 'U', weight does so for everything but 'P'. With quantity 10, net weight 2 and price 5,
    // a 'U' item is worth 100 and weighs 20, while a 'P' item is worth 50 and weighs 10. An order
    // without items gets 0 for both.
    const QString colunas = QString::fromLatin1(kColunasPedido);
    const QString juncoes = QString::fromLatin1(kJuncoes);
    // The inner SELECT works out the totals and the outer one classifies them. An order is 'C'
    // with at least one item and a total that reaches pedido_minimo, otherwise 'E'. With a minimum
    // of 500, items worth 480 give 'E' and items worth 500 give 'C'; no items give 'E' even if the
    // minimum is 0. The EM_DIGITACAO marks are plain SQL comments, so the condition between them
    // is active and keeps only the 'E' rows. The OVER () totals count the rows left after it.
    pedido.sql().setText(
        QStringLiteral("SELECT /* PRG #5123 */ x.*,"
                       " CASE WHEN x.quantia_itens > 0 AND x.valor_total >= x.pedido_minimo"
                       "      THEN 'C' ELSE 'E' END situacao_pedido,"
                       " CASE WHEN x.nota_saida > 0 THEN 'FATURADO'"
                       "      WHEN x.sequencial_romaneio IS NULL THEN 'ABERTO'"
                       "      ELSE 'EXPEDIDO' END condicao_pedido,"
                       " SUM(x.valor_total) OVER () valor_total_geral,"
                       " SUM(x.peso) OVER () total_peso, COUNT(*) OVER () total_pedido"
                       " FROM (SELECT ") +
        colunas +
        QStringLiteral(", CAST(NULL AS numeric) codigo_equipe_venda,"
                       " CAST(NULL AS varchar) descricao_equipe_venda") +
        juncoes + QStringLiteral(" WHERE p.id_equipe_venda IS NULL") +
        QStringLiteral(" AND p.sequencial_pedido = :SEQUENCIAL_PEDIDO UNION ALL SELECT ") +
        colunas + QStringLiteral(", eq.codigo_equipe_venda, eq.descricao descricao_equipe_venda") +
        juncoes +
        QStringLiteral(
            " JOIN talda_ven.equipe_venda eq ON eq.codigo_equipe_venda = p.id_equipe_venda"
            " WHERE p.sequencial_pedido = :SEQUENCIAL_PEDIDO) x") +
        QStringLiteral(" WHERE 1 = 1 /*EM_DIGITACAO(I)*/ AND NOT (x.quantia_itens > 0"
                       " AND x.valor_total >= x.pedido_minimo) /*EM_DIGITACAO(F)*/"));
    // Leaves out comissao, sequencial_cota, sequencial_redespacho, valor_frete and some others
    // that only the UPDATE writes, so values given to them on a new row aren't stored by this
    // statement. Missing discounts go in as 0 and a missing pedido_cliente as 'S/N'. mercado and
    // situacao have no fallback here and depend on NovoPedido having set them.
    gravacao.insertSql().setText(QStringLiteral(
        "INSERT INTO /* PRG #5123 */ talda_ven.pedido (sequencial_pedido, numero_pedido,"
        " codigo_empresa, data_emissao, sequencial_categoria_pedido, codigo_cliente,"
        " sequencial_tabela_preco, sequencial_condicao_pagamento, codigo_representante,"
        " data_chegada, desconto_promocional, desconto_concedido, desconto_duplicata,"
        " desconto_especial, pedido_cliente, observacao, observacao_nota, usuario_digitacao,"
        " forma_pedido, id_especie_cobranca, situacao, mercado, ordem_carregamento,"
        " sequencial_regiao_venda, data_cancelamento, data_entrega, id_secao_comercial,"
        " id_equipe_venda)"
        " VALUES (:SEQUENCIAL_PEDIDO, CAST(:NUMERO_PEDIDO AS numeric), :CODIGO_EMPRESA,"
        " :DATA_EMISSAO, :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO,"
        " :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_REPRESENTANTE, :DATA_CHEGADA,"
        " COALESCE(:DESCONTO_PROMOCIONAL, 0), COALESCE(:DESCONTO_CONCEDIDO, 0),"
        " COALESCE(:DESCONTO_DUPLICATA, 0), COALESCE(:DESCONTO_ESPECIAL, 0),"
        " COALESCE(:PEDIDO_CLIENTE, 'S/N'), :OBSERVACAO, :OBSERVACAO_NOTA, :USUARIO_DIGITACAO,"
        " :FORMA_PEDIDO, :ID_ESPECIE_COBRANCA, :SITUACAO, :MERCADO, :ORDEM_CARREGAMENTO,"
        " :SEQUENCIAL_REGIAO_VENDA, :DATA_CANCELAMENTO, :DATA_ENTREGA, :ID_SECAO_COMERCIAL,"
        " :ID_EQUIPE_VENDA)"));
    // Doesn't set numero_pedido, codigo_empresa, situacao or ordem_carregamento, so a change to
    // one of these in the dataset doesn't reach the table through this statement. Unlike the
    // INSERT, it turns a null mercado into 'I'.
    gravacao.modifySql().setText(QStringLiteral(
        "UPDATE /* PRG #5123 */ talda_ven.pedido SET data_emissao = :DATA_EMISSAO,"
        " sequencial_categoria_pedido = :SEQUENCIAL_CATEGORIA_PEDIDO,"
        " codigo_cliente = :CODIGO_CLIENTE, sequencial_tabela_preco = :SEQUENCIAL_TABELA_PRECO,"
        " sequencial_condicao_pagamento = :SEQUENCIAL_CONDICAO_PAGAMENTO,"
        " codigo_representante = :CODIGO_REPRESENTANTE, comissao = COALESCE(:COMISSAO, 0),"
        " data_chegada = :DATA_CHEGADA, sequencial_cota = :SEQUENCIAL_COTA,"
        " sequencial_redespacho = :SEQUENCIAL_REDESPACHO,"
        " desconto_promocional = COALESCE(:DESCONTO_PROMOCIONAL, 0),"
        " desconto_concedido = COALESCE(:DESCONTO_CONCEDIDO, 0),"
        " desconto_duplicata = COALESCE(:DESCONTO_DUPLICATA, 0),"
        " desconto_especial = COALESCE(:DESCONTO_ESPECIAL, 0),"
        " pedido_cliente = COALESCE(:PEDIDO_CLIENTE, 'S/N'),"
        " preferencia_faturamento = :PREFERENCIA_FATURAMENTO, mercado = COALESCE(:MERCADO, 'I'),"
        " observacao = :OBSERVACAO, observacao_nota = :OBSERVACAO_NOTA,"
        " valor_frete = :VALOR_FRETE, codigo_natureza_operacao = :CODIGO_NATUREZA_OPERACAO,"
        " codigo_natureza_remessa = :CODIGO_NATUREZA_REMESSA,"
        " usuario_digitacao = :USUARIO_DIGITACAO, forma_pedido = :FORMA_PEDIDO,"
        " id_especie_cobranca = :ID_ESPECIE_COBRANCA,"
        " sequencial_regiao_venda = :SEQUENCIAL_REGIAO_VENDA,"
        " data_cancelamento = :DATA_CANCELAMENTO, data_entrega = :DATA_ENTREGA,"
        " id_secao_comercial = :ID_SECAO_COMERCIAL, id_equipe_venda = :ID_EQUIPE_VENDA"
        " WHERE sequencial_pedido = :OLD_SEQUENCIAL_PEDIDO"));
    gravacao.deleteSql().setText(
        QStringLiteral("DELETE FROM /* PRG #5123 */ talda_ven.pedido"
                       " WHERE sequencial_pedido = :OLD_SEQUENCIAL_PEDIDO"));
    // Only the address is passed, so the caller keeps both objects and gravacao has to live as
    // long as pedido may write through it.
    pedido.setUpdateObject(&gravacao);
}

// Expects pedido to stand on the new row already: it assigns fields, but neither starts the insert
// nor posts it. The key comes back as a double, which holds whole numbers exactly up to 2^53.
double NovoPedido(plat::DataSet& pedido, int empresa) {
    QString sequencia =
        frame::LookupValue(QStringLiteral("TALDA_VEN.PARAMETROS"), QStringLiteral("SQ_PEDIDO"),
                           QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
            .toString();
    // A company may name its own sequence in its parameters. A name that is empty or only spaces
    // falls back to the common sequence, so the order still gets a key.
    if (sequencia.trimmed().isEmpty())
        sequencia = QStringLiteral("Talda_Ven.SQ_Pedido");
    const qint64 chave = frame::NextSequenceValue(sequencia);
    const QString usuario = frame::CurrentDbUser();
    campo(pedido, "SEQUENCIAL_PEDIDO").setAsInteger(chave);
    // The order number starts out equal to the key: a drawn 1234 gives both fields 1234.
    campo(pedido, "NUMERO_PEDIDO").setAsInteger(chave);
    campo(pedido, "CODIGO_EMPRESA").setAsInteger(empresa);
    campo(pedido, "USUARIO_DIGITACAO").setAsString(usuario);
    campo(pedido, "MERCADO").setAsString(QStringLiteral("I"));
    campo(pedido, "SITUACAO").setAsString(QStringLiteral("A"));
    // The time is set to midnight, so both dates stand for the whole day.
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    campo(pedido, "DATA_CHEGADA").setAsDateTime(hoje);
    campo(pedido, "DATA_EMISSAO").setAsDateTime(hoje);
    campo(pedido, "ORDEM_CARREGAMENTO").setAsInteger(0);
    // When the setting is 1, an occurrence row with both statuses at 0 is written at once, while
    // the order itself is still only a row in the dataset. The two are linked by the same chave,
    // so the key must not change between here and the post.
    if (frame::ConfigValue(QStringLiteral("CONTROLA_NUMERACAO_PEDIDO")).toDouble() == 1) {
        plat::Query q;
        q.sql().setText(QStringLiteral(
            "INSERT INTO talda_ven.ocorrencia_pedido (id_ocorrencia_pedido, sequencial_pedido,"
            " codigo_empresa, data_ult_alteracao, status_pedido, usuario_ult_alt_pedido,"
            " status_faturamento, data_pedido)"
            " VALUES (:ID, :PEDIDO, :EMPRESA, LOCALTIMESTAMP(0), 0, :USUARIO, 0,"
            " LOCALTIMESTAMP(0))"));
        q.paramByName(QStringLiteral("ID"))
            .setAsInteger(
                frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_OCORRENCIA_PEDIDO")));
        q.paramByName(QStringLiteral("PEDIDO")).setAsInteger(chave);
        q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
        q.paramByName(QStringLiteral("USUARIO")).setAsString(usuario);
        q.execSql();
    }
    return double(chave);
}

namespace {

// Picks the opening by possui and puts the user's name into it; resto completes the sentence on
// the next line. It goes through fromUtf8 because the callers' texts have accented letters.
QString mensagemEquipe(const QString& usuario, bool possui, const char* resto) {
    return QStringLiteral("O usuário \"") + usuario + QStringLiteral("\"") +
           (possui ? QStringLiteral(" possui permissão de cadastro de pedidos ")
                   : QStringLiteral(" não possui permissão de cadastro de pedidos")) +
           QStringLiteral("\r") + QString::fromUtf8(resto);
}

void validaEquipe(plat::DataSet& pedido, const EntradaPedido& entrada) {
    // Outside mode "E" the team is emptied rather than left alone, so an order that had one loses
    // it when saved.
    if (entrada.filtroDigitacao != QLatin1String("E")) {
        campo(pedido, "ID_EQUIPE_VENDA").clear();
        return;
    }
    const QString usuario = frame::CurrentDbUser();
    const char* const equipesDoUsuario =
        "SELECT e.codigo_equipe_venda, e.descricao FROM talda_ven.equipe_venda e"
        " JOIN talda_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = e.codigo_equipe_venda"
        " WHERE u.username = :USUARIO";
    const plat::Value codigo = valor(pedido, "CODIGO_EQUIPE_VENDA");
    // Null and 0 both count as no code typed. A typed code must be among the user's own teams:
    // that condition is part of the base text, so another user's team and an unknown code end in
    // the same message.
    if (!codigo.isNull() && codigo.toDouble() != 0) {
        auto q = AbreSql(QString::fromLatin1(equipesDoUsuario) +
                             QStringLiteral(" AND e.codigo_equipe_venda = :CODIGO"),
                         {{"USUARIO", usuario}, {"CODIGO", codigo}});
        if (q->isEmpty()) {
            plat::messageDlg(mensagemEquipe(usuario, false,
                                            "na Equipe de Venda informada ou a equipe de venda não "
                                            "existe.\r\rInforme uma Equipe de Venda válida!"),
                             plat::MsgType::Information, plat::Btn::Ok);
            // recusa never comes back, so message, focus and abort are separate steps here. The
            // callback is optional and has to run before frame::aborta leaves.
            if (entrada.focaEquipe)
                entrada.focaEquipe();
            frame::aborta();
        }
        // ID_EQUIPE_VENDA receives the team's code, the value on which the read in PreparaPedido
        // joins equipe_venda.
        campo(pedido, "ID_EQUIPE_VENDA").setValue(q->field(0).value());
        campo(pedido, "DESCRICAO_EQUIPE_VENDA").setValue(q->field(1).value());
        return;
    }
    // Without a typed code, the number of teams the user belongs to decides: none refuses the
    // order, several ask the user to choose, and exactly one is taken without asking.
    auto q = AbreSql(QString::fromLatin1(equipesDoUsuario), {{"USUARIO", usuario}});
    const int equipes = q->recordCount();
    if (equipes == 0)
        recusa(mensagemEquipe(usuario, false,
                              "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de "
                              "Vendas por usuários."),
               plat::MsgType::Information);
    if (equipes > 1) {
        plat::messageDlg(mensagemEquipe(usuario, true,
                                        "em várias Equipes de Vendas. Informe a Equipe de Vendas "
                                        "para continuar."),
                         plat::MsgType::Information, plat::Btn::Ok);
        if (entrada.focaEquipe)
            entrada.focaEquipe();
        frame::aborta();
    }
    campo(pedido, "ID_EQUIPE_VENDA").setValue(q->field(0).value());
    campo(pedido, "CODIGO_EQUIPE_VENDA").setValue(q->field(0).value());
    campo(pedido, "DESCRICAO_EQUIPE_VENDA").setValue(q->field(1).value());
}

// Builds a single query from two independent rules, who the category is linked to and which
// companies may use it. Both must hold, and the message can't tell which one failed, so its text
// names both.
void validaCategoria(plat::DataSet& pedido) {
    const plat::Value empresa = valor(pedido, "CODIGO_EMPRESA");
    const int filtro = int(frame::LookupValue(QStringLiteral("TALDA_VEN.PARAMETROS"),
                                              QStringLiteral("FILTRO_CATEGORIA_PEDIDO"),
                                              QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
                               .toDouble());
    const QString doAgente = QStringLiteral(
        "EXISTS (SELECT 1 FROM talda_ven.categoria_pedido_representante cr"
        " WHERE cr.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
        " AND cr.codigo_representante = :REPRESENTANTE)");
    const QString doCliente = QStringLiteral(
        "EXISTS (SELECT 1 FROM talda_ven.categoria_pedido_cliente cc"
        " WHERE cc.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
        " AND cc.codigo_cliente = :CLIENTE)");
    QString regra;
    const char* mensagem = nullptr;
    // 0 wants the category linked to the representative, 1 wants it linked to the client, and any
    // other number accepts either link.
    switch (filtro) {
        case 0:
            regra = doAgente;
            mensagem =
                "Esta não é uma Categoria válida para o Agente, ou não permitida para a "
                "Empresa do Pedido!";
            break;
        case 1:
            regra = doCliente;
            mensagem =
                "Esta não é uma Categoria válida para o Cliente, ou não permitida para a "
                "Empresa do Pedido!!";
            break;
        default:
            // The brackets are needed because AND binds tighter than OR. Without them a category
            // linked to the agent would escape the company rule, and one linked to the client
            // would no longer have to be the order's own category.
            regra = QStringLiteral("(") + doAgente + QStringLiteral(" OR ") + doCliente +
                    QStringLiteral(")");
            mensagem =
                "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida "
                "para a Empresa do Pedido!!";
    }
    // A permissao_empresa of null or 0 opens the category to all companies, 1 requires a row for
    // the order's company, and any other value fails. liga skips REPRESENTANTE or CLIENTE when the
    // chosen rule doesn't mention it.
    const bool valida = ExisteSql(
        QStringLiteral("SELECT 1 FROM talda_ven.categoria_pedido c"
                       " WHERE c.sequencial_categoria_pedido = :CATEGORIA AND ") +
            regra +
            QStringLiteral(
                " AND (COALESCE(c.permissao_empresa, 0) = 0 OR (c.permissao_empresa = 1 AND"
                " EXISTS (SELECT 1 FROM talda_ven.categoria_pedido_empresa ce"
                " WHERE ce.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
                " AND ce.codigo_empresa = :EMPRESA)))"),
        {{"CATEGORIA", valor(pedido, "SEQUENCIAL_CATEGORIA_PEDIDO")},
         {"REPRESENTANTE", valor(pedido, "CODIGO_REPRESENTANTE")},
         {"CLIENTE", valor(pedido, "CODIGO_CLIENTE")},
         {"EMPRESA", empresa}});
    if (!valida)
        recusa(QString::fromUtf8(mensagem), plat::MsgType::Information);
}

// With the parameter at 1, validaTabela looks for price tables only within the order's company;
// otherwise a table of any company will do.
bool tabelaDescentralizada(const plat::Value& empresa) {
    return frame::LookupValue(QStringLiteral("TALDA_VEN.PARAMETROS"),
                              QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"),
                              QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
               .toDouble() == 1;
}

// Works in two steps: it turns the typed table number into the key that gets saved, then checks
// that the representative may use that table. The company clause is shared by both queries, so
// each has to call tabela_preco by the alias t.
void validaTabela(plat::DataSet& pedido, const EntradaPedido& entrada) {
    const plat::Value empresa = valor(pedido, "CODIGO_EMPRESA");
    const bool descentralizada = tabelaDescentralizada(empresa);
    const QString daEmpresa =
        descentralizada ? QStringLiteral(" AND t.codigo_empresa = :EMPRESA") : QString();
    auto q = AbreSql(QStringLiteral("SELECT t.sequencial_tabela_preco FROM talda_ven.tabela_preco t"
                                    " WHERE t.numero_tabela = :NUMERO") +
                         daEmpresa,
                     {{"NUMERO", valor(pedido, "NUMERO_TABELA")}, {"EMPRESA", empresa}});
    // An unknown number gives a null key, which also replaces the one the order had. If the check
    // below runs, a null key matches no row and the order is refused.
    const plat::Value tabela = q->isEmpty() ? plat::Value() : q->field(0).value();
    campo(pedido, "SEQUENCIAL_TABELA_PRECO").setValue(tabela);
    // The key above is renewed in any case; the representative's right to the table is checked
    // only while the table can be edited on the screen and the dataset is being edited.
    if (!entrada.tabelaHabilitada || !pedido.editing())
        return;
    if (!ExisteSql(QStringLiteral("SELECT 1 FROM talda_ven.tabela_preco_representante tr"
                                  " JOIN talda_ven.tabela_preco t"
                                  "   ON t.sequencial_tabela_preco = tr.sequencial_tabela_preco"
                                  " WHERE tr.sequencial_tabela_preco = :TABELA"
                                  " AND tr.codigo_representante = :REPRESENTANTE") +
                       daEmpresa,
                   {{"TABELA", tabela},
                    {"REPRESENTANTE", valor(pedido, "CODIGO_REPRESENTANTE")},
                    {"EMPRESA", empresa}}))
        recusa(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"),
               plat::MsgType::Error);
}

// Turns the typed code into a key, then asks whether the client's situation allows that condition.
// The permission hangs on the situation, not on the client, so a client without a situation is
// refused with any condition.
void validaCondicao(plat::DataSet& pedido) {
    auto q = AbreSql(QStringLiteral("SELECT sequencial_condicao_pagamento"
                                    " FROM talda_ven.condicao_pagamento"
                                    " WHERE codigo_condicao_pagamento = CAST(:CODIGO AS varchar)"),
                     {{"CODIGO", valor(pedido, "CODIGO_CONDICAO_PAGAMENTO")}});
    // An unknown code becomes a null key. No row can equal null, so the query below finds nothing
    // and the order is refused there, with the same message as a condition that isn't allowed.
    const plat::Value condicao = q->isEmpty() ? plat::Value() : q->field(0).value();
    campo(pedido, "SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(condicao);
    if (!ExisteSql(
            QStringLiteral("SELECT 1 FROM talda_fin.cliente c"
                           " JOIN talda_fin.condicao_situacao cs"
                           "   ON cs.sequencial_situacao_cliente = c.sequencial_situacao_cliente"
                           " WHERE c.codigo_cliente = :CLIENTE"
                           " AND cs.sequencial_condicao_pagamento = :CONDICAO"),
            {{"CLIENTE", valor(pedido, "CODIGO_CLIENTE")}, {"CONDICAO", condicao}}))
        recusa(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"),
               plat::MsgType::Error);
}

// The setting selects whose list counts: with 1 the client's list alone, otherwise the
// representative's alone. The two are never combined. An order without a charge type fails in both
// cases, as null equals no row.
void validaEspecie(plat::DataSet& pedido, const EntradaPedido& entrada) {
    const plat::Value especie = valor(pedido, "ID_ESPECIE_COBRANCA");
    if (entrada.especiePagamentoCliente == 1) {
        if (!ExisteSql(QStringLiteral("SELECT 1 FROM talda_fin.especie_cobranca_cliente"
                                      " WHERE codigo_cliente = :CLIENTE"
                                      " AND id_especie_cobranca = :ESPECIE"),
                       {{"CLIENTE", valor(pedido, "CODIGO_CLIENTE")}, {"ESPECIE", especie}}))
            recusa(QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!"),
                   plat::MsgType::Error);
        return;
    }
    if (!ExisteSql(
            QStringLiteral("SELECT 1 FROM talda_fin.especie_cobranca_repres"
                           " WHERE codigo_representante = :REPRESENTANTE"
                           " AND id_especie_cobranca = :ESPECIE"),
            {{"REPRESENTANTE", valor(pedido, "CODIGO_REPRESENTANTE")}, {"ESPECIE", especie}}))
        recusa(QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"),
               plat::MsgType::Error);
}

// Applies only in mode "R". It needs the region on the order, which ValidaPedido may have filled
// in from the client shortly before, so it can't move ahead of that step.
void validaAgenteRegiao(plat::DataSet& pedido, const EntradaPedido& entrada) {
    if (entrada.filtroDigitacao != QLatin1String("R"))
        return;
    // A user who may see all regions skips the user condition. Otherwise it discards the rows
    // where the LEFT JOIN found no regiao_usuario, so the region has to be assigned to the current
    // user.
    const QString doUsuario =
        entrada.todasRegioes ? QString() : QStringLiteral(" AND ru.usuario = :USUARIO");
    const bool serve = ExisteSql(
        QStringLiteral(
            "SELECT 1 FROM talda_fin.regiao_representante rr"
            " JOIN talda_fin.regiao_venda rv"
            "   ON rv.sequencial_regiao_venda = rr.sequencial_regiao_venda"
            " JOIN talda_fin.representante r"
            "   ON r.codigo_representante = rr.codigo_representante"
            " JOIN talda_ven.entidade e ON e.id_entidade = r.id_entidade"
            " LEFT JOIN talda_fin.regiao_usuario ru"
            "   ON ru.sequencial_regiao_venda = rv.sequencial_regiao_venda"
            " WHERE e.codigo_entidade = :AGENTE AND rv.sequencial_regiao_venda = :REGIAO") +
            doUsuario,
        {{"AGENTE", valor(pedido, "CODIGO_ENTIDADE_REPRESENTANTE")},
         {"REGIAO", valor(pedido, "SEQUENCIAL_REGIAO_VENDA")},
         {"USUARIO", frame::CurrentDbUser()}});
    if (!serve)
        recusa(QStringLiteral("Este não é um agente válido! "), plat::MsgType::Information);
}

// A section is optional even for clients that have sections; only a filled one is checked against
// the client's list.
void validaSecao(plat::DataSet& pedido) {
    const plat::Value cliente = valor(pedido, "CODIGO_CLIENTE");
    const plat::Value secao = valor(pedido, "ID_SECAO_COMERCIAL");
    const bool temSecoes =
        ExisteSql(QStringLiteral("SELECT 1 FROM talda_ven.secao_comercial_cliente"
                                 " WHERE codigo_cliente = :CLIENTE"),
                  {{"CLIENTE", cliente}});
    // For a client without sections the field is emptied instead of refused, so a section left
    // over from a previously chosen client isn't saved.
    if (!temSecoes || secao.isNull()) {
        campo(pedido, "ID_SECAO_COMERCIAL").clear();
        return;
    }
    if (!ExisteSql(
            QStringLiteral("SELECT 1 FROM talda_ven.secao_comercial_cliente"
                           " WHERE codigo_cliente = :CLIENTE AND id_secao_comercial = :SECAO"),
            {{"CLIENTE", cliente}, {"SECAO", secao}}))
        recusa(QStringLiteral("Seção inválida para o cliente informado !"), plat::MsgType::Error);
}

}  // namespace

// Call it before posting, with the order's current values in pedido. It also fills fields as it
// goes: order form, region, team, price table and payment condition. It doesn't put them back when
// a later check refuses, so after a refusal the row may hold some of the new values.
void ValidaPedido(plat::DataSet& pedido, const EntradaPedido& entrada) {
    const plat::Value cliente = valor(pedido, "CODIGO_CLIENTE");
    const plat::Value representante = valor(pedido, "CODIGO_REPRESENTANTE");
    // Overwrites the order form on every call with the representative's default, so a value set by
    // hand doesn't last.
    campo(pedido, "FORMA_PEDIDO")
        .setValue(frame::LookupValue(
            QStringLiteral("TALDA_FIN.REPRESENTANTE"), QStringLiteral("VENDA_PADRAO"),
            QStringLiteral("CODIGO_REPRESENTANTE"), QString(), representante));
    // Asked only for new orders, as an existing one would find itself. The range runs from
    // midnight to before the next midnight by the server's date, so an order from 23:59 today
    // still counts. The conditions run from left to right: the question appears only if such an
    // order exists, and any answer other than yes aborts.
    if (pedido.state() == plat::DataSet::State::Insert &&
        ExisteSql(QStringLiteral("SELECT 1 FROM talda_ven.pedido WHERE codigo_cliente = :CLIENTE"
                                 " AND data_emissao >= CAST(:HOJE AS date)"
                                 " AND data_emissao < CAST(:HOJE AS date) + 1"),
                  {{"CLIENTE", cliente}, {"HOJE", frame::ServerNow().date()}}) &&
        plat::messageDlg(QStringLiteral("Já existe pedido para este Cliente nesta mesma data! "
                                        "Deseja continuar?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        frame::aborta();
    // Only the latest history entry counts. A client blocked once and given another type later
    // passes, and so does one without any history.
    auto bloqueio =
        AbreSql(QStringLiteral("SELECT tipo FROM talda_fin.historico_bloqueio_cliente"
                               " WHERE codigo_cliente = :CLIENTE ORDER BY data DESC LIMIT 1"),
                {{"CLIENTE", cliente}});
    if (!bloqueio->isEmpty() && bloqueio->field(0).asString() == QLatin1String("B"))
        recusa(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"),
               plat::MsgType::Error);
    if (!ExisteSql(QStringLiteral("SELECT 1 FROM talda_fin.cliente_representante"
                                  " WHERE codigo_cliente = :CLIENTE"
                                  " AND codigo_representante = :REPRESENTANTE"),
                   {{"CLIENTE", cliente}, {"REPRESENTANTE", representante}}))
        recusa(QStringLiteral("Esse Cliente não é desse Representante!"), plat::MsgType::Error);
    // Null and 0 both count as no region, and the client's own region then takes its place. If
    // that is missing too, the order is refused. This comes before the checks below because
    // validaAgenteRegiao reads the field.
    const plat::Value regiao = valor(pedido, "SEQUENCIAL_REGIAO_VENDA");
    if (regiao.isNull() || regiao.toDouble() == 0) {
        const plat::Value doCliente = frame::LookupValue(
            QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
            QStringLiteral("CODIGO_CLIENTE"), QString(), cliente);
        campo(pedido, "SEQUENCIAL_REGIAO_VENDA").setValue(doCliente);
        if (doCliente.isNull() || doCliente.toDouble() == 0)
            recusa(QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r "
                                  "Cadastre uma região para o cliente ou informe uma região \r "
                                  "na tela de seleção de pedidos."),
                   plat::MsgType::Information);
    }
    validaEquipe(pedido, entrada);
    validaCategoria(pedido);
    validaTabela(pedido, entrada);
    validaCondicao(pedido);
    validaEspecie(pedido, entrada);
    validaAgenteRegiao(pedido, entrada);
    // Repeats the link between client and representative, this time starting from the entity code
    // instead of CODIGO_CLIENTE. The row holds both, and an order whose entity code belongs to a
    // client outside this representative's list is stopped here although it passed the first test.
    if (!ExisteSql(
            QStringLiteral("SELECT 1 FROM talda_fin.cliente_representante cr"
                           " JOIN talda_fin.cliente c ON c.codigo_cliente = cr.codigo_cliente"
                           " JOIN talda_ven.entidade e ON e.id_entidade = c.id_entidade"
                           " WHERE e.codigo_entidade = :CLIENTE"
                           " AND cr.codigo_representante = :REPRESENTANTE"),
            {{"CLIENTE", valor(pedido, "CODIGO_ENTIDADE_CLIENTE")},
             {"REPRESENTANTE", representante}}))
        recusa(QStringLiteral("Este Cliente não pertence ao Agente informado! "),
               plat::MsgType::Information);
    // An order refused by one of the checks above doesn't get this far, so its key isn't added to
    // the list.
    frame::AddToInList(0, valor(pedido, "SEQUENCIAL_PEDIDO"));
    validaSecao(pedido);
}

}  // namespace returns
