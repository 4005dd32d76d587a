/*
 * Shows and edits six lists of rows linked to one agent, such as product lines, payment kinds and
 * price tables, with one table of differences feeding the code they share. Construction gives each
 * list its query and update statements, then its tab, and last creates the three editing forms
 * that work on these datasets. Adding or modifying calls the agent's gravaAntes first, because a
 * link carries the agent's code, and then goes on to an editing form or a look-up. Rows posted to
 * a list stay cached until they are written, and Reabre drops whatever is still pending before it
 * reads the list again.
 */
#include "roles/U_Entidade2_Representante_Listas.h"

#include <QVBoxLayout>
#include <tuple>
#include <vector>

#include "frame/GravaPendentes.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "roles/RepresentanteComum.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_RepresentanteCateg.h"
#include "roles/U_Entidade2_Representante_Detalhe_Especie_Cobranca.h"
#include "roles/U_Entidade2_Representante_Detalhe_Linha.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

namespace roles {

namespace {

// What tells one list from another: where its links are kept, what they
// refer to, and what "Adicionar Todas" asks and writes.
struct Diferencas {
    const char* tabela;      // the agent's links
    const char* chave;       // their key
    const char* sequencia;   // the key's sequence
    const char* referencia;  // the linked row's key in the links
    const char* origem;      // the rows that may be linked
    // Key of a row in origem; its value is what gets copied into the referencia column of the
    // link.
    const char* chaveOrigem;
    // Starts with its own comma, or is empty, because it is pasted straight after the referencia
    // column. It must name as many columns as valoresNovos has values, in the same order.
    const char* colunasNovas;  // further columns of a link made in bulk
    const char* valoresNovos;
    // Holds accented text, so it has to be read with fromUtf8 and not with L, which takes Latin-1.
    const char* pergunta;
    bool gravaAntes;  // the agent row saved before asking
};

// Rows are picked by the Lista value, so their order must follow that enum, as must the query
// names in the constructor. A row moved here alone would make a list write its links into another
// list's table.
const Diferencas kDiferencas[TRepresentanteListas::kListas] = {
    {"TALDA_VEN.LINHA_REPRESENTANTE", "SEQUENCIAL_LINHA_REPRESENTANTE",
     "TALDA_VEN.SQ_LINHA_REPRESENTANTE", "SEQUENCIAL_LINHA", "TALDA_VEN.LINHA", "SEQUENCIAL_LINHA",
     ", DESCONTO, ACRESCIMO, PRINCIPAL", ", 0, 0, NULL", "Confirma a inclusão de todas as linhas?",
     true},
    {"TALDA_FIN.ESPECIE_COBRANCA_REPRES", "ID_ESPECIE_COBRANCA_REPRES",
     "TALDA_FIN.SQ_ESPECIE_COBRANCA_REPRES", "ID_ESPECIE_COBRANCA", "TALDA_FIN.ESPECIE_COBRANCA",
     "ID_ESPECIE_COBRANCA", ", PEDIDO_MINIMO", ", 1",
     "Confirma a inclusão de todas as espécies de pagamento?", true},
    {"TALDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", "ID_CATEGORIA_PEDIDO_REPRESENT",
     "TALDA_VEN.SQ_CATEGORIA_PEDIDO_REPRESENT", "SEQUENCIAL_CATEGORIA_PEDIDO",
     "TALDA_VEN.CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO", ", \"DEFAULT\"", ", NULL",
     "Confirma a inclusão de todas as categorias?", false},
    {"TALDA_VEN.TABELA_PRECO_REPRESENTANTE", "ID_TABELA_PRECO_REPRESENTANTE",
     "TALDA_VEN.SQ_TABELA_PRECO_REPRESENTANTE", "SEQUENCIAL_TABELA_PRECO", "TALDA_VEN.TABELA_PRECO",
     "SEQUENCIAL_TABELA_PRECO", "", "", "Confirma a inclusão de todas as tabelas de preço?", true},
    {"TALDA_VEN.CONDICAO_PAGAMENTO_REPRES", "ID_CONDICAO_PAGAMENTO_REPRES",
     "TALDA_VEN.SQ_CONDICAO_PAGAMENTO_REPRES", "SEQUENCIAL_CONDICAO_PAGAMENTO",
     "TALDA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "", "",
     "Confirma a inclusão de todas as condições de pagamento?", true},
    {"TALDA_VEN.COTA_VENDA_REPRESENTANTE", "ID_COTA_VENDA_REPRESENTANTE",
     "TALDA_VEN.SQ_COTA_VENDA_REPRESENTANTE", "ID_COTA_VENDA", "TALDA_VEN.COTA_VENDA",
     "ID_COTA_VENDA", "", "", "Confirma a inclusão de todas as cotas?", true},
};

// Meant for plain ASCII such as table, column and widget names. Accented UTF-8 literals would come
// out garbled, so captions and questions go through fromUtf8 instead.
QString L(const char* s) {
    return QString::fromLatin1(s);
}

// The statements of a link table: insert the given columns, modify the
// given ones, both finding the row by the old key.
void ligaAtualizacao(TRepresentanteListas::ListaAgente& l, const Diferencas& d,
                     const QStringList& insere, const QStringList& modifica) {
    // Quotes belong to the column name in the SQL but not to the parameter name, so they are
    // stripped on the right-hand side only. The column "DEFAULT", a reserved word, thus becomes
    // "DEFAULT" = :DEFAULT.
    QStringList pares;
    for (const QString& c : modifica)
        pares << c + QStringLiteral(" = :") + QString(c).remove(QLatin1Char('"'));
    QStringList params;
    for (const QString& c : insere)
        params << QStringLiteral(":") + QString(c).remove(QLatin1Char('"'));
    l.upd.insertSql().setText(QStringLiteral("INSERT INTO %1 (%2)\nVALUES (%3)")
                                  .arg(L(d.tabela), insere.join(QStringLiteral(", ")),
                                       params.join(QStringLiteral(", "))));
    // The key itself may stand in the SET list, since the WHERE clause compares with the value it
    // had before the edit. For Cotas this gives SET ID_COTA_VENDA = :ID_COTA_VENDA WHERE
    // ID_COTA_VENDA_REPRESENTANTE = :OLD_ID_COTA_VENDA_REPRESENTANTE.
    l.upd.modifySql().setText(QStringLiteral("UPDATE %1\n   SET %2\n WHERE %3 = :OLD_%3")
                                  .arg(L(d.tabela), pares.join(QStringLiteral(", ")), L(d.chave)));
    l.upd.deleteSql().setText(
        QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_%2").arg(L(d.tabela), L(d.chave)));
    // From here on a post or a remove changes only the cached rows; the statements above run when
    // the pending updates are applied. The query keeps a pointer to l.upd, so a ListaAgente has to
    // stay at its address while it is in use.
    l.q.setCachedUpdates(true);
    l.q.setUpdateObject(&l.upd);
}

// Another link of the agent to the same row: the row itself never counts.
bool jaVinculado(plat::DataSet& q, const Diferencas& d) {
    // Asks the link table itself, so rows still cached in the dataset are not seen. A null result
    // means that no other link was found. A row with no REFERENCIA chosen yet also counts as not
    // linked, because a comparison with NULL matches nothing.
    return !representante::consultaValor(
                QStringLiteral("SELECT 1 FROM %1\n"
                               " WHERE CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
                               "   AND %2 = CAST(:REFERENCIA AS numeric)\n"
                               "   AND %3 <> CAST(:CHAVE AS numeric)")
                    .arg(L(d.tabela), L(d.referencia), L(d.chave)),
                {{"CODIGO", Campo(q, "CODIGO_REPRESENTANTE").value()},
                 {"REFERENCIA", Campo(q, d.referencia).value()},
                 {"CHAVE", Campo(q, d.chave).value()}})
                .isNull();
}

void formata(plat::DataSet& q, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        Campo(q, c).setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
}

}  // namespace

// Builds one INSERT ... SELECT that links each row of origem the agent does not have yet, so
// running it twice adds nothing the second time. For Especies the column list ends in
// ID_ESPECIE_COBRANCA, PEDIDO_MINIMO and the SELECT list in R.ID_ESPECIE_COBRANCA, 1. CODIGO
// occurs twice in the text but is a single named parameter.
QString TRepresentanteListas::SqlAdicionaTodas(Lista lista) {
    const Diferencas& d = kDiferencas[lista];
    return QStringLiteral(
               "INSERT INTO %1 (%2, CODIGO_REPRESENTANTE, %3%4)\n"
               "SELECT NEXTVAL('%5'), CAST(:CODIGO AS numeric), R.%6%7\n"
               "  FROM %8 R\n"
               " WHERE NOT EXISTS (SELECT 1 FROM %1 X\n"
               "                    WHERE X.%3 = R.%6\n"
               "                      AND X.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric))")
        .arg(L(d.tabela), L(d.chave), L(d.referencia), L(d.colunasNovas), L(d.sequencia),
             L(d.chaveOrigem), L(d.valoresNovos), L(d.origem));
}

// Supplies the parameters of SqlAdicionaTodas by name; a name other than CODIGO gets an empty
// Value.
plat::Value TRepresentanteListas::ValorAdicionaTodas(const QString& param) const {
    return param == QLatin1String("CODIGO") ? plat::Value(codigoRepresentante()) : plat::Value();
}

// The order matters: the tabs bind grids to queries that already have their names and statements,
// and the forms come last because they receive this object with its lists set up.
TRepresentanteListas::TRepresentanteListas(AgenteDasListas& agente,
                                           const std::array<QWidget*, kListas>& paginas)
    : agente_(agente) {
    const char* nomes[kListas] = {"Q_Linha",        "Q_Especie_Pagamento",  "Q_Categoria_Pedido",
                                  "Q_Tabela_Preco", "Q_Condicao_Pagamento", "Q_Cota"};
    for (int i = 0; i < kListas; ++i)
        listas[i].q.setName(L(nomes[i]));
    montaLinhas();
    montaEspecies();
    montaCategorias();
    montaVinculos();
    montaAbas(paginas);
    // Unowned, so a read-only showing of the screen leaves their controls be.
    linha_ = plat::Form::create<TF_Entidade2_Representante_Detalhe_Linha>(nullptr, *this);
    especie_ =
        plat::Form::create<TF_Entidade2_Representante_Detalhe_Especie_Cobranca>(nullptr, *this);
    categ_ = plat::Form::create<TF_Entidade2_RepresentanteCateg>(nullptr, *this);
}

// The forms were created without an owner, so they are released here. Each release has its own try
// block: one failure must not keep the other forms from being released, and an exception leaving a
// destructor would end the program.
TRepresentanteListas::~TRepresentanteListas() {
    for (plat::Form* f : std::initializer_list<plat::Form*>{linha_, especie_, categ_}) {
        try {
            f->release();
        } catch (...) {
        }
    }
}

// Asks the agent at each call and keeps no copy, so a code that gravaAntes has just brought into
// being is picked up at once. AdicionarTodasClick reads 0 as an agent whose row is not stored yet.
qint64 TRepresentanteListas::codigoRepresentante() const {
    return agente_.codigoRepresentante();
}

// ---------------------------------------------------------------- statements

void TRepresentanteListas::montaLinhas() {
    ListaAgente& l = listas[Linhas];
    // VALOR comes from a subquery with MAX, so several VERBA_LINHA rows for the same agent and
    // line still give one list row, and none gives 0. It and the columns joined from LINHA are for
    // display: they are left out of colunas below and so are never written.
    l.q.sql().setText(QStringLiteral(
        "SELECT X.SEQUENCIAL_LINHA_REPRESENTANTE, X.CODIGO_REPRESENTANTE, X.SEQUENCIAL_LINHA,\n"
        "       X.DESCONTO, X.ACRESCIMO, X.PRINCIPAL,\n"
        "       CASE WHEN X.PRINCIPAL = 1 THEN 'Sim' ELSE 'Não' END AS DESCRICAO_PRINCIPAL,\n"
        "       L.CODIGO_LINHA, L.DESCRICAO AS DESCRICAO_LINHA, L.SIGLA,\n"
        "       COALESCE((SELECT MAX(V.VALOR) FROM TALDA_VEN.VERBA_LINHA V\n"
        "                  WHERE V.CODIGO_REPRESENTANTE = X.CODIGO_REPRESENTANTE\n"
        "                    AND V.SEQUENCIAL_LINHA = X.SEQUENCIAL_LINHA), 0) AS VALOR\n"
        "  FROM TALDA_VEN.LINHA_REPRESENTANTE X\n"
        "  JOIN TALDA_VEN.LINHA L ON L.SEQUENCIAL_LINHA = X.SEQUENCIAL_LINHA\n"
        " WHERE X.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
        " ORDER BY L.DESCRICAO, X.SEQUENCIAL_LINHA_REPRESENTANTE"));
    const QStringList colunas = {"SEQUENCIAL_LINHA_REPRESENTANTE",
                                 "CODIGO_REPRESENTANTE",
                                 "SEQUENCIAL_LINHA",
                                 "DESCONTO",
                                 "ACRESCIMO",
                                 "PRINCIPAL"};
    ligaAtualizacao(l, kDiferencas[Linhas], colunas, colunas);
    l.q.afterOpen = [](plat::DataSet& q) { formata(q, {"VALOR", "DESCONTO", "ACRESCIMO"}); };
    // The link's key is drawn from the sequence as soon as the row is created, so that jaVinculado
    // can already tell this row from the others when it is posted.
    l.q.afterInsert = [this](plat::DataSet& q) {
        Campo(q, "SEQUENCIAL_LINHA_REPRESENTANTE")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_LINHA_REPRESENTANTE"))));
        Campo(q, "CODIGO_REPRESENTANTE").setValue(plat::Value(codigoRepresentante()));
        for (const char* c : {"PRINCIPAL", "DESCONTO", "ACRESCIMO"})
            Campo(q, c).setValue(0);
        // Display value only; the true figure is read from VERBA_LINHA when the list is opened
        // again.
        Campo(q, "VALOR").setValue(0);
    };
    l.q.beforePost = [](plat::DataSet& q) {
        // The main line is stored as 1 and any other line as NULL, never as 0. A new row starts
        // with PRINCIPAL 0 and is cleared here, which matches the NULL written by the bulk insert.
        if (representante::numero(q, "PRINCIPAL") != 1)
            Campo(q, "PRINCIPAL").clear();
        if (jaVinculado(q, kDiferencas[Linhas])) {
            frame::informa(QStringLiteral("Linha já cadastrada!"));
            frame::aborta();
        }
        // DESCRICAO_PRINCIPAL is computed by the SELECT, so after an edit it would keep its old
        // text until the next open. It is set by hand with the same rule: 1 gives Sim, anything
        // else, NULL included, gives Não.
        Campo(q, "DESCRICAO_PRINCIPAL")
            .setValue(representante::numero(q, "PRINCIPAL") == 1 ? QStringLiteral("Sim")
                                                                 : QStringLiteral("Não"));
    };
}

void TRepresentanteListas::montaEspecies() {
    ListaAgente& l = listas[Especies];
    // The TIPO shown is the translated text and not the stored code; a code other than CO, CA or
    // CH, or a NULL, falls to A VISTA. The joined columns are left out of the update statements.
    l.q.sql().setText(QStringLiteral(
        "SELECT X.ID_ESPECIE_COBRANCA_REPRES, X.CODIGO_REPRESENTANTE, X.ID_ESPECIE_COBRANCA,\n"
        "       X.PEDIDO_MINIMO, E.DESCRICAO,\n"
        "       CASE E.TIPO WHEN 'CO' THEN 'COBRANÇA' WHEN 'CA' THEN 'CARTEIRA'\n"
        "                   WHEN 'CH' THEN 'CHEQUE PRÉ' ELSE 'A VISTA' END AS TIPO\n"
        "  FROM TALDA_FIN.ESPECIE_COBRANCA_REPRES X\n"
        "  JOIN TALDA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = X.ID_ESPECIE_COBRANCA\n"
        " WHERE X.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
        " ORDER BY X.ID_ESPECIE_COBRANCA"));
    const QStringList colunas = {"ID_ESPECIE_COBRANCA_REPRES", "CODIGO_REPRESENTANTE",
                                 "ID_ESPECIE_COBRANCA", "PEDIDO_MINIMO"};
    ligaAtualizacao(l, kDiferencas[Especies], colunas, colunas);
    l.q.afterOpen = [](plat::DataSet& q) { formata(q, {"PEDIDO_MINIMO"}); };
    l.q.afterInsert = [this](plat::DataSet& q) {
        Campo(q, "ID_ESPECIE_COBRANCA_REPRES")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_ESPECIE_COBRANCA_REPRES"))));
        Campo(q, "CODIGO_REPRESENTANTE").setValue(plat::Value(codigoRepresentante()));
    };
    // Also runs when an existing row is changed to another payment kind. Posting a row with its
    // kind unchanged passes, because jaVinculado leaves out the row's own key.
    l.q.beforePost = [](plat::DataSet& q) {
        if (jaVinculado(q, kDiferencas[Especies])) {
            frame::informa(QStringLiteral("Espécie pagamento já cadastrada!"));
            frame::aborta();
        }
    };
}

void TRepresentanteListas::montaCategorias() {
    ListaAgente& l = listas[Categorias];
    l.q.sql().setText(QStringLiteral(
        "SELECT X.ID_CATEGORIA_PEDIDO_REPRESENT, X.CODIGO_REPRESENTANTE,\n"
        "       X.SEQUENCIAL_CATEGORIA_PEDIDO, X.\"DEFAULT\",\n"
        "       CASE WHEN X.\"DEFAULT\" = 1 THEN 'Sim' ELSE '' END AS DESCRICAO_DEFAULT,\n"
        "       C.DESCRICAO\n"
        "  FROM TALDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X\n"
        "  JOIN TALDA_VEN.CATEGORIA_PEDIDO C\n"
        "    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = X.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        " WHERE X.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
        " ORDER BY X.SEQUENCIAL_CATEGORIA_PEDIDO"));
    // DEFAULT keeps its quotes here because it is a reserved word in SQL; ligaAtualizacao strips
    // them for the parameter name. The field in the dataset is addressed without quotes, as
    // Campo(q, "DEFAULT").
    const QStringList colunas = {"ID_CATEGORIA_PEDIDO_REPRESENT", "CODIGO_REPRESENTANTE",
                                 "SEQUENCIAL_CATEGORIA_PEDIDO", "\"DEFAULT\""};
    ligaAtualizacao(l, kDiferencas[Categorias], colunas, colunas);
    l.q.afterInsert = [this](plat::DataSet& q) {
        Campo(q, "ID_CATEGORIA_PEDIDO_REPRESENT")
            .setValue(plat::Value(frame::NextSequenceValue(
                QStringLiteral("TALDA_VEN.SQ_CATEGORIA_PEDIDO_REPRESENT"))));
        Campo(q, "CODIGO_REPRESENTANTE").setValue(plat::Value(codigoRepresentante()));
        Campo(q, "DEFAULT").setValue(0);
    };
    // A category linked in bulk may be inactive: only a changed one is checked.
    l.q.beforePost = [this](plat::DataSet& q) {
        plat::Field& categoria = Campo(q, "SEQUENCIAL_CATEGORIA_PEDIDO");
        const bool nova = q.state() == plat::DataSet::State::Insert;
        // A row that goes from category 5 to 7 is checked, while one that stays on 5 and only
        // changes DEFAULT is not. An empty category is passed on as 0.
        if ((nova || categoria.value().toString() != categoria.oldValue().toString()) &&
            !frame::CategoriaPedidoAtiva(categoria.isNull() ? 0 : categoria.asInteger())) {
            // The form pointer is tested because this handler is installed before the constructor
            // creates categ_. Focus moves to the code field only if it is visible and enabled, and
            // the post is given up either way.
            QWidget* codigo = categ_ ? categ_->dbSequencialCateg : nullptr;
            if (codigo && codigo->isVisible() && codigo->isEnabled())
                codigo->setFocus();
            frame::aborta();
        }
        // Keeps the computed column in step with the edit, under the rule of the SELECT: 1 shows
        // Sim, while 0 and NULL both show nothing.
        Campo(q, "DESCRICAO_DEFAULT")
            .setValue(representante::numero(q, "DEFAULT") == 1 ? QStringLiteral("Sim") : QString());
    };
}

void TRepresentanteListas::montaVinculos() {
    ListaAgente& t = listas[Tabelas];
    t.q.sql().setText(QStringLiteral(
        "SELECT X.ID_TABELA_PRECO_REPRESENTANTE, X.CODIGO_REPRESENTANTE,\n"
        "       X.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_PRECO\n"
        "  FROM TALDA_VEN.TABELA_PRECO_REPRESENTANTE X\n"
        "  JOIN TALDA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = X.SEQUENCIAL_TABELA_PRECO\n"
        " WHERE X.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
        " ORDER BY T.NUMERO_TABELA, X.ID_TABELA_PRECO_REPRESENTANTE"));
    const QStringList colunasTabela = {"ID_TABELA_PRECO_REPRESENTANTE", "CODIGO_REPRESENTANTE",
                                       "SEQUENCIAL_TABELA_PRECO"};
    ligaAtualizacao(t, kDiferencas[Tabelas], colunasTabela, colunasTabela);

    ListaAgente& c = listas[Condicoes];
    // QTD_PARCELAS counts the rows of a LEFT JOIN that starts at the condition itself, so a
    // condition without instalment rows yields 1 and not 0, the same as one with a single
    // instalment. Three instalment rows yield 3.
    c.q.sql().setText(QStringLiteral(
        "SELECT X.ID_CONDICAO_PAGAMENTO_REPRES, X.CODIGO_REPRESENTANTE,\n"
        "       X.SEQUENCIAL_CONDICAO_PAGAMENTO, C.CODIGO_CONDICAO_PAGAMENTO, C.DESCRICAO,\n"
        "       (SELECT COUNT(*) FROM TALDA_VEN.CONDICAO_PAGAMENTO C2\n"
        "          LEFT JOIN TALDA_VEN.PARCELA_CONDICAO P\n"
        "            ON P.SEQUENCIAL_CONDICAO_PAGAMENTO = C2.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "         WHERE C2.SEQUENCIAL_CONDICAO_PAGAMENTO = X.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
        "         AS QTD_PARCELAS\n"
        "  FROM TALDA_VEN.CONDICAO_PAGAMENTO_REPRES X\n"
        "  JOIN TALDA_VEN.CONDICAO_PAGAMENTO C\n"
        "    ON C.SEQUENCIAL_CONDICAO_PAGAMENTO = X.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        " WHERE X.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
        " ORDER BY C.CODIGO_CONDICAO_PAGAMENTO"));
    const QStringList colunasCondicao = {"ID_CONDICAO_PAGAMENTO_REPRES",
                                         "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_REPRESENTANTE"};
    ligaAtualizacao(c, kDiferencas[Condicoes], colunasCondicao, colunasCondicao);

    ListaAgente& k = listas[Cotas];
    // Both CASE columns have a catch-all: an ESPECIE other than QT reads Valor Vendido, and a NULL
    // VOLUME_GERAL reads Sim, since only 0 gives Não.
    k.q.sql().setText(QStringLiteral(
        "SELECT X.ID_COTA_VENDA_REPRESENTANTE, X.CODIGO_REPRESENTANTE, X.ID_COTA_VENDA,\n"
        "       C.CODIGO_COTA, C.DESCRICAO,\n"
        "       CASE WHEN C.ESPECIE = 'QT' THEN 'Quantidade Vendida' ELSE 'Valor Vendido' END\n"
        "         AS ESPECIE,\n"
        "       CASE WHEN C.VOLUME_GERAL = 0 THEN 'Não' ELSE 'Sim' END AS VOLUME_GERAL\n"
        "  FROM TALDA_VEN.COTA_VENDA_REPRESENTANTE X\n"
        "  JOIN TALDA_VEN.COTA_VENDA C ON C.ID_COTA_VENDA = X.ID_COTA_VENDA\n"
        " WHERE X.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
        " ORDER BY C.CODIGO_COTA"));
    // An update of a quota link changes only the quota; the link's key and the agent's code are
    // written by the insert alone.
    ligaAtualizacao(k, kDiferencas[Cotas],
                    {"ID_COTA_VENDA_REPRESENTANTE", "ID_COTA_VENDA", "CODIGO_REPRESENTANTE"},
                    {"ID_COTA_VENDA"});
    // These three lists differ only in key and sequence, so one handler serves them all, taking
    // both from kDiferencas. The value of lista is captured by copy, because the loop variable is
    // gone when the handler runs. The linked row itself is filled in by adicionaVinculo.
    for (Lista lista : {Tabelas, Condicoes, Cotas}) {
        listas[lista].q.afterInsert = [this, lista](plat::DataSet& q) {
            const Diferencas& d = kDiferencas[lista];
            Campo(q, d.chave).setValue(plat::Value(frame::NextSequenceValue(L(d.sequencia))));
            Campo(q, "CODIGO_REPRESENTANTE").setValue(plat::Value(codigoRepresentante()));
        };
    }
}

// ---------------------------------------------------------------- tabs

void TRepresentanteListas::montaAbas(const std::array<QWidget*, kListas>& paginas) {
    // Builds the buttons and the grid of each tab and ties them to the click methods. The editor
    // flag marks the lists that have an editing form; only those get a Modifica button and a
    // double click, and in the others l.modifica stays unset, which ModificaClick relies on.
    struct Aba {
        Lista lista;
        const char* grade;
        std::vector<plat::GridColumn> colunas;
        bool editor;
    };
    const auto col = [](const char* campo, const char* titulo, int largura) {
        return plat::GridColumn{L(campo), QString::fromUtf8(titulo), largura};
    };
    Aba abas[] = {
        {Linhas,
         "grdLinha",
         {col("DESCRICAO_PRINCIPAL", "Principal", 60), col("CODIGO_LINHA", "Código", 70),
          col("DESCRICAO_LINHA", "Descrição", 220), col("ACRESCIMO", "Acréscimo", 80),
          col("DESCONTO", "Desconto", 80), col("VALOR", "Verba Atual", 90)},
         true},
        {Especies,
         "grdEspeciePagamento",
         {col("ID_ESPECIE_COBRANCA", "Código", 60), col("DESCRICAO", "Descrição", 220),
          col("TIPO", "Tipo", 100), col("PEDIDO_MINIMO", "Pedido Mínimo", 100)},
         true},
        {Categorias,
         "grdCategoriaPedido",
         {col("SEQUENCIAL_CATEGORIA_PEDIDO", "Código", 60), col("DESCRICAO", "Nome", 250),
          col("DESCRICAO_DEFAULT", "Padrão", 60)},
         true},
        {Tabelas,
         "grdTabelaPreco",
         {col("NUMERO_TABELA", "Número", 70), col("DESCRICAO", "Descrição", 250),
          col("TIPO_PRECO", "Preço", 100)},
         false},
        {Condicoes,
         "grdCondicaoPagamento",
         {col("CODIGO_CONDICAO_PAGAMENTO", "Código", 70), col("DESCRICAO", "Descrição", 250),
          col("QTD_PARCELAS", "Qtde. Parcelas", 90)},
         false},
        {Cotas,
         "grdCota",
         {col("CODIGO_COTA", "Código", 70), col("DESCRICAO", "Descrição", 220),
          col("ESPECIE", "Espécie", 130), col("VOLUME_GERAL", "Volume Geral de Vendas", 140)},
         false},
    };
    for (Aba& a : abas) {
        ListaAgente& l = listas[a.lista];
        QWidget* pagina = paginas[size_t(a.lista)];
        // The list's number is added to the button names so that they differ between tabs, where
        // the base names repeat.
        const QString sufixo = QString::number(int(a.lista));
        auto* coluna = new QVBoxLayout(pagina);
        const auto botao = [&](const char* nome, const char* legenda) {
            return new plat::SpeedButton(L(nome) + sufixo, QString::fromUtf8(legenda), pagina);
        };
        l.adiciona = botao("btnAdiciona", "Adiciona");
        if (a.editor)
            l.modifica = botao("btnModifica", a.lista == Linhas ? "&Modifica" : "Modifica");
        l.exclui = botao("btnExclui", "Exclui");
        l.todas = botao("btnAdicionarTodas", "Adicionar Todas");
        if (l.modifica)
            representante::barra(coluna, {l.adiciona, l.modifica, l.exclui, l.todas});
        else
            representante::barra(coluna, {l.adiciona, l.exclui, l.todas});
        // The grid works on the list's own data source by address. The columns are moved out of
        // the local table, so a.colunas must not be used after this call.
        l.grade = representante::grade(a.grade, &l.ds, std::move(a.colunas), pagina);
        l.grade->onTitleClick = forms::CliqueTituloGrid;
        coluna->addWidget(l.grade, 1);
        // Copied because the handlers below outlive the local abas table; capturing the loop
        // reference would leave them pointing at dead storage.
        const Lista lista = a.lista;
        l.adiciona->onClick = [this, lista](QWidget&) { AdicionaClick(lista); };
        l.exclui->onClick = [this, lista](QWidget&) { ExcluiClick(lista); };
        l.todas->onClick = [this, lista](QWidget&) { AdicionarTodasClick(lista); };
        if (l.modifica) {
            l.modifica->onClick = [this, lista](QWidget&) { ModificaClick(lista); };
            l.grade->onDblClick = [this, lista](QWidget&) { ModificaClick(lista); };
        }
    }
    // The quota grid also gets a context menu with shortcuts. It has to be built after the loop,
    // which creates the buttons it refers to.
    ListaAgente& k = listas[Cotas];
    auto* menu = new plat::PopupMenu(QStringLiteral("PopupMenuCota"), k.grade);
    for (const auto& [nome, atalho, b] :
         {std::tuple{"Adiciona", "Ins", k.adiciona}, std::tuple{"Exclui", "Ctrl+Del", k.exclui}}) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        // The menu item clicks the button instead of calling the method, and does nothing while
        // the button is disabled.
        plat::SpeedButton* botao = b;
        menu->addItem(QStringLiteral("PopupMenuCota") + L(nome), L(nome), L(atalho), [botao] {
            if (botao->isEnabled())
                botao->click();
        });
    }
    plat::attachPopup(k.grade, menu);
}

// Reads the lists anew for the current agent. With cotas false the quota list is closed instead,
// so it cannot go on showing the rows of the agent opened before.
void TRepresentanteListas::Abre(bool cotas) {
    for (int i = 0; i < kListas; ++i) {
        if (i == Cotas && !cotas) {
            listas[i].q.close();
            continue;
        }
        Reabre(Lista(i));
    }
}

// Discards unsaved changes, so whatever must be kept has to be written before this is called. An
// open edit is cancelled first, then the cached updates, and only then is the query closed. The
// agent's code is bound on each call, which makes the list follow an agent that has just been
// stored.
void TRepresentanteListas::Reabre(Lista lista) {
    plat::Query& q = listas[lista].q;
    if (q.active()) {
        if (q.editing())
            q.cancel();
        q.cancelUpdates();
    }
    q.close();
    q.paramByName(QStringLiteral("CODIGO")).setValue(plat::Value(codigoRepresentante()));
    q.open();
}

// ---------------------------------------------------------------- buttons

void TRepresentanteListas::AdicionaClick(Lista lista) {
    ListaAgente& l = listas[lista];
    if (!l.adiciona->isEnabled())
        return;
    // Relies on the enum order: the lists from Tabelas on have no editing form and are filled
    // through a look-up.
    if (lista >= Tabelas) {
        adicionaVinculo(lista);
        return;
    }
    // The agent goes first, since Reabre binds the code that results and the new row takes that
    // code in afterInsert.
    agente_.gravaAntes(lista != Categorias);
    Reabre(lista);
    switch (lista) {
        case Linhas:
            linha_->NovoRegistro(l.q);
            // Reads the list again so that the new line appears in its sorted place with VALOR
            // taken from VERBA_LINHA.
            Reabre(Linhas);
            break;
        case Especies:
            especie_->NovoRegistro(l.q);
            break;
        // Only Categorias gets here, because the look-up lists have already returned above.
        default:
            categ_->NovoRegistro(l.q);
            break;
    }
}

void TRepresentanteListas::ModificaClick(Lista lista) {
    ListaAgente& l = listas[lista];
    // The look-up lists have no such button, so they leave here and the default branch below can
    // only mean Categorias.
    if (!l.modifica || !l.modifica->isEnabled())
        return;
    agente_.gravaAntes(lista != Categorias);
    // Unlike in AdicionaClick, the list is not reopened before the form gets it: AlteraRegistro
    // works on the dataset as it stands, and reopening would lose the selected row.
    if (l.q.isEmpty())
        return;
    switch (lista) {
        case Linhas:
            linha_->AlteraRegistro(l.q);
            Reabre(Linhas);
            break;
        case Especies:
            especie_->AlteraRegistro(l.q);
            break;
        default:
            categ_->AlteraRegistro(l.q);
            break;
    }
}

void TRepresentanteListas::ExcluiClick(Lista lista) {
    ListaAgente& l = listas[lista];
    if (!l.exclui->isEnabled())
        return;
    // Categories are deleted through their own form, which is why this branch leaves before the
    // agent is stored and before the common question. The empty list is reported here, whereas for
    // the other lists the click then simply has no effect.
    if (lista == Categorias) {
        if (l.q.isEmpty()) {
            plat::messageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"),
                             QStringLiteral(".:: Advertência ::."), plat::MsgType::Warning,
                             plat::Btn::Ok);
            return;
        }
        categ_->ExcluiRegistro(l.q, true, 0);
        return;
    }
    agente_.gravaAntes(true);
    if (l.q.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    // The removal is only cached at first; GravaPendentes is what carries it to the database.
    l.q.remove();
    frame::GravaPendentes(l.q);
}

// Stores the agent where needed, asks, runs the bulk INSERT and reads the list again. The agent is
// stored before the question, so it remains stored even when the answer is no.
void TRepresentanteListas::AdicionarTodasClick(Lista lista) {
    ListaAgente& l = listas[lista];
    if (!l.todas->isEnabled())
        return;
    const Diferencas& d = kDiferencas[lista];
    // Links need the agent's code: an agent without a row is stored first.
    if (d.gravaAntes || codigoRepresentante() == 0)
        agente_.gravaAntes(true);
    if (plat::messageDlg(QString::fromUtf8(d.pergunta), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    // A query of its own writes straight to the database, past the list's cached updates. The list
    // therefore knows nothing of the new links until Reabre reads them.
    plat::Query bloco;
    bloco.sql().setText(SqlAdicionaTodas(lista));
    bloco.paramByName(QStringLiteral("CODIGO"))
        .setValue(ValorAdicionaTodas(QStringLiteral("CODIGO")));
    bloco.execSql();
    Reabre(lista);
}

// The look-ups offer only rows not linked to the agent yet; the agent's
// code is a number of its row, never typed text.
void TRepresentanteListas::adicionaVinculo(Lista lista) {
    // Must come before the code is read: the look-up text contains the code as a literal, and an
    // outdated one would filter by the wrong agent.
    agente_.gravaAntes(true);
    const qint64 codigo = codigoRepresentante();
    frame::PesquisaCampo c;
    c.dialogo = frame::PesquisaDialogo::Global2;
    switch (lista) {
        case Tabelas:
            // A price table whose CANCELADO is NULL counts as not cancelled, thanks to the
            // COALESCE.
            c.sql = QStringLiteral(
                        "SELECT T.DESCRICAO \"DESCRIÇÃO\", T.NUMERO_TABELA \"NÚMERO TABELA\",\n"
                        "       T.SEQUENCIAL_TABELA_PRECO \"SEQUENCIAL\"\n"
                        "  FROM TALDA_VEN.TABELA_PRECO T\n"
                        " WHERE COALESCE(T.CANCELADO, 0) <> 1\n"
                        "   AND NOT EXISTS (SELECT 1 FROM TALDA_VEN.TABELA_PRECO_REPRESENTANTE X\n"
                        "                    WHERE X.SEQUENCIAL_TABELA_PRECO = "
                        "T.SEQUENCIAL_TABELA_PRECO\n"
                        "                      AND X.CODIGO_REPRESENTANTE = %1)")
                        .arg(codigo);
            // The value wanted is the third column of the SELECT, the key, and campo names the
            // dataset field that receives it. The order of the selected columns must therefore not
            // change without this number.
            c.resultado = 3;
            c.campo = QStringLiteral("SEQUENCIAL_TABELA_PRECO");
            break;
        case Condicoes:
            c.sql = QStringLiteral(
                        "SELECT C.CODIGO_CONDICAO_PAGAMENTO \"Código\", C.DESCRICAO "
                        "\"Descrição\"\n"
                        "  FROM TALDA_VEN.CONDICAO_PAGAMENTO C\n"
                        " WHERE NOT EXISTS (SELECT 1 FROM TALDA_VEN.CONDICAO_PAGAMENTO_REPRES X\n"
                        "                    WHERE X.SEQUENCIAL_CONDICAO_PAGAMENTO =\n"
                        "                          C.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                        "                      AND X.CODIGO_REPRESENTANTE = %1)")
                        .arg(codigo);
            // Here the look-up yields the condition's visible code and not its key, so the key has
            // to be found once the row has been appended.
            c.campo = QStringLiteral("CODIGO_CONDICAO_PAGAMENTO");
            break;
        default:
            c.sql = QStringLiteral(
                        "SELECT C.CODIGO_COTA \"Código\", C.DESCRICAO \"Descrição\",\n"
                        "       C.ID_COTA_VENDA \"Sequencial\"\n"
                        "  FROM TALDA_VEN.COTA_VENDA C\n"
                        " WHERE NOT EXISTS (SELECT 1 FROM TALDA_VEN.COTA_VENDA_REPRESENTANTE X\n"
                        "                    WHERE X.ID_COTA_VENDA = C.ID_COTA_VENDA\n"
                        "                      AND X.CODIGO_REPRESENTANTE = %1)")
                        .arg(codigo);
            c.resultado = 3;
            c.campo = QStringLiteral("ID_COTA_VENDA");
            break;
    }
    const plat::Value escolhido = frame::PesquisaValor(c);
    // Nothing was chosen; the list has not been touched yet, so there is nothing to undo.
    if (escolhido.isNull())
        return;
    plat::Query& q = listas[lista].q;
    try {
        // The append fires afterInsert, which supplies the link's key and the agent's code; only
        // the chosen value is missing after that.
        q.append();
        Campo(q, c.campo.toLatin1().constData()).setValue(escolhido);
        // The link is stored by key, and the code set above is not among the columns written. The
        // key is therefore looked up from the code; without this step the link would refer to no
        // condition.
        if (lista == Condicoes)
            Campo(q, "SEQUENCIAL_CONDICAO_PAGAMENTO")
                .setValue(representante::consultaValor(
                    QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                   "  FROM TALDA_VEN.CONDICAO_PAGAMENTO\n"
                                   " WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO"),
                    {{"CODIGO", escolhido}}));
        GravaDetalhe(q);
    } catch (...) {
        // Reopening throws away the half-filled row, which would otherwise stay pending in the
        // list, and the error then goes on to the caller.
        Reabre(lista);
        throw;
    }
    // The new row holds only the link's own values so far; the number, description and other
    // joined columns arrive with this read.
    Reabre(lista);
}

}  // namespace roles
