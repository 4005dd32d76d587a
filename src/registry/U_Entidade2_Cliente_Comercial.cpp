/*
 * Builds the commercial tab of the client screen and keeps its codes consistent with one another.
 * Each code has an edit, a search button and an exit handler that checks the code and writes its
 * description into the client record. The client type and the service type steer the rest:
 * together they decide the sales channel, the service type supplies default floor area, employee
 * band and level, and the client type may cause the client's price tables to be rebuilt. The last
 * accepted codes are remembered on the screen object, so merely passing through an edit does not
 * repeat that work.
 */
#include "registry/U_Entidade2_Cliente_Comercial.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/Query.h"
#include "frame/Pesquisa.h"
#include "registry/U_Entidade2_Cliente.h"
#include "ui/Dialogs.h"

namespace registry {

namespace {

plat::Field& campoComercial(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

// Null and zero both read as 0, which the handlers below treat as "not filled in".
double numeroComercial(plat::DataSet& q, const char* nome) {
    const plat::Field& f = campoComercial(q, nome);
    return f.isNull() ? 0 : f.asFloat();
}

void poeComercial(plat::DataSet& q, const char* nome, const plat::Value& v) {
    campoComercial(q, nome).setValue(v);
}

// The first row of a statement with its parameters bound, or none.
std::unique_ptr<plat::Query> linhaComercial(const QString& sql,
                                            const QList<QPair<QString, plat::Value>>& params) {
    auto q = std::make_unique<plat::Query>();
    q->sql().setText(sql);
    for (const auto& [nome, valor] : params) {
        // A parameter the statement does not mention is skipped, so descricaoPorId can pass the
        // service type to statements that only use :ID. The test is a plain text search: a name
        // that begins another parameter's name would be found there too.
        if (sql.contains(QLatin1Char(':') + nome))
            q->paramByName(nome).setValue(valor);
    }
    q->open();
    // No row gives a null pointer, which callers must test before reading a field. Otherwise the
    // query comes back open on its first row and belongs to the caller.
    if (q->isEmpty())
        return nullptr;
    return q;
}

// Never returns: the exception ends the calling handler at this point, so whatever it would still
// have written is left out. Fields written before the call keep their new values.
[[noreturn]] void recusaComercial(plat::DBEdit* edit, const QString& aviso) {
    plat::messageDlg(aviso, plat::MsgType::Warning, plat::Btn::Ok);
    if (edit->isVisible() && edit->isEnabled())
        edit->setFocus();
    throw plat::SilentAbort();
}

// The channel set for the pair of client type and service type wins over the client type's own.
// With 3 on the type and 7 on the pair the result is 7; without a pair, or with a null service
// type, it is 3. If neither is set no row comes back. The outer join to CANAL_VENDAS keeps a
// channel that has no description row.
const QString kSqlBuscaCanalVendas = QStringLiteral(
    "SELECT NVL(TCC.ID_CANAL_VENDAS, TC.ID_CANAL_VENDAS) AS ID_CANAL_VENDAS,\n"
    "       CV.DESCRICAO AS DESCRICAO_CANAL_VENDAS\n"
    "  FROM TALDA_FIN.TIPO_CLIENTE TC\n"
    "  LEFT JOIN TALDA_FIN.TIPO_CLIENTE_CANAL TCC\n"
    "         ON TCC.SEQUENCIAL_TIPO_CLIENTE = TC.SEQUENCIAL_TIPO_CLIENTE\n"
    "        AND TCC.ID_TIPO_ATENDIMENTO = CAST(:ID_TIPO_ATENDIMENTO AS numeric)\n"
    "  LEFT JOIN TALDA_VEN.CANAL_VENDAS CV\n"
    "         ON CV.ID_CANAL_VENDAS = NVL(TCC.ID_CANAL_VENDAS, TC.ID_CANAL_VENDAS)\n"
    " WHERE TC.CODIGO_TIPO_CLIENTE = CAST(:CODIGO_TIPO_CLIENTE AS numeric)\n"
    "   AND NVL(TCC.ID_CANAL_VENDAS, TC.ID_CANAL_VENDAS) IS NOT NULL");

// A floor area or employee band that some item of the service type names.
QString sqlItemAtendimento(const char* tabela, const char* id) {
    // The second argument names both the band's key and the column of the service type's item, so
    // the two tables must call it the same. With a null service type the EXISTS finds nothing and
    // no band is accepted.
    return QStringLiteral(
               "SELECT C.DESCRICAO FROM TALDA_FIN.%1 C\n"
               " WHERE C.%2 = CAST(:ID AS numeric)\n"
               "   AND EXISTS (SELECT 1 FROM TALDA_VEN.TIPO_ATENDIMENTO_ITEM I\n"
               "                WHERE I.ID_TIPO_ATENDIMENTO = CAST(:ATENDIMENTO AS "
               "numeric)\n"
               "                  AND I.%2 = C.%2)")
        .arg(QString::fromLatin1(tabela), QString::fromLatin1(id));
}

}  // namespace

// Keeps a reference to the screen, and the controls are bound to the screen's data source, so the
// screen must outlive this object.
TAbaClienteComercial::TAbaClienteComercial(TF_Entidade2_Cliente& tela) : tela_(tela) {
    plat::TabSheet* aba = tela.tsInformacoesComerciais;
    // The placeholder client-type edit gives way to the tab's own.
    for (const char* antigo : {"dbeTipoCliente", "txtDescricaoTipoCliente"})
        delete aba->findChild<QWidget*>(QString::fromLatin1(antigo));
    // The cast is not checked at run time: the tab must already have a vertical box layout when
    // this constructor runs.
    auto* layout = static_cast<QVBoxLayout*>(aba->layout());
    // Adds one row to the tab: title, edit, search button and the description texts. The new edit
    // and button are handed back through the pointers, which the wiring further down relies on.
    // Rows appear in the order of the calls.
    const auto linha = [&](const char* titulo, plat::DBEdit** edit, const char* nomeEdit,
                           const char* coluna, plat::SpeedButton** botao, const char* nomeBotao,
                           std::initializer_list<const char*> textos) {
        auto* w = new QWidget(aba);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        // Titles contain accents, as in "Funcionários", so they are decoded as UTF-8, while the
        // control and column names are plain ASCII.
        h->addWidget(new plat::Label(QString(), QString::fromUtf8(titulo), w));
        *edit = new plat::DBEdit(QString::fromLatin1(nomeEdit), w);
        (*edit)->setDataField(&tela.dsCliente, QString::fromLatin1(coluna));
        h->addWidget(*edit);
        *botao = new plat::SpeedButton(QString::fromLatin1(nomeBotao), QStringLiteral("..."), w);
        h->addWidget(*botao);
        for (const char* t : textos) {
            auto* texto = new plat::DBText(QStringLiteral("txt") + QString::fromLatin1(t), w);
            texto->setDataField(&tela.dsCliente, QString::fromLatin1(t));
            h->addWidget(texto);
        }
        h->addStretch();
        layout->addWidget(w);
    };
    linha("Tipo Cliente", &edtTipoCliente, "edtTipoCliente", "CODIGO_TIPO_CLIENTE", &btnTipoCliente,
          "btnTipoCliente", {"DESCRICAO_TIPO_CLIENTE", "DETALHE_TIPO_CLIENTE"});
    linha("Tamanho", &edtTamanho, "edtTamanho", "ID_CLIENTE_TAMANHO", &btnTamanho, "btnTamanho",
          {"DESCRICAO_CLIENTE_TAMANHO"});
    linha("Tipo Atendimento", &edtTipoAtendimento, "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO",
          &btnTipoAtendimento, "btnTipoAtendimento", {"DESCRICAO_TIPO_ATENDIMENTO"});
    linha("Metragem", &edtMetragem, "edtMetragem", "ID_CLIENTE_METRAGEM", &btnMetragem,
          "btnMetragem", {"DESCRICAO_CLIENTE_METRAGEM"});
    linha("Funcionários", &edtFuncionarios, "edtFuncionarios", "ID_CLIENTE_FUNCIONARIOS",
          &btnFuncionarios, "btnFuncionarios", {"DESCRICAO_CLIENTE_FUNCIONARIO"});
    rgBandejado =
        new plat::DBRadioGroup(QStringLiteral("rgBandejado"), QStringLiteral("Bandejado"), aba);
    rgBandejado->setItems({QStringLiteral("Não"), QStringLiteral("Sim"), QStringLiteral("N/A")}, 3);
    // Matched to the captions by position: "Não" stores 0, "Sim" stores 1 and "N/A" stores 2.
    // Reordering one list without the other would change what is saved.
    rgBandejado->values = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    rgBandejado->setDataField(&tela.dsCliente, QStringLiteral("BANDEJADO"));
    layout->addWidget(rgBandejado);
    linha("Público", &edtPublico, "edtPublico", "ID_PUBLICO_VENDAS", &btnPublico, "btnPublico",
          {"DESCRICAO_PUBLICO_VENDAS"});
    linha("Nível", &edtNivel, "edtNivel", "ID_CLIENTE_NIVEIS", &btnNivel, "btnNivel", {"NIVEL"});
    {
        // The sales channel has texts only, no edit or button, because AtualizaCanalVendas works
        // it out from the client type and the service type.
        auto* w = new QWidget(aba);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new plat::Label(QString(), QStringLiteral("Canal de Vendas"), w));
        for (const char* c : {"ID_CANAL_VENDAS", "DESCRICAO_CANAL_VENDAS"}) {
            auto* t = new plat::DBText(QStringLiteral("txt") + QString::fromLatin1(c), w);
            t->setDataField(&tela.dsCliente, QString::fromLatin1(c));
            h->addWidget(t);
        }
        h->addStretch();
        layout->addWidget(w);
    }

    const auto liga = [](plat::DBEdit* e, plat::SpeedButton* b, std::function<void()> saida,
                         std::function<void()> busca) {
        e->onExit = [saida](QWidget&) { saida(); };
        b->onClick = [busca](QWidget&) { busca(); };
        // F3 goes through the button's click, so the key and the mouse start the same search.
        e->onKeyDown = [b](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3)
                b->click();
        };
    };
    liga(
        edtTipoCliente, btnTipoCliente, [this] { edtTipoClienteExit(); },
        [this] {
            pesquisa(edtTipoCliente, "CODIGO_TIPO_CLIENTE",
                     QStringLiteral("SELECT CODIGO_TIPO_CLIENTE \"Código\", DESCRICAO "
                                    "\"Descrição\"\n  FROM TALDA_FIN.TIPO_CLIENTE ORDER BY 1"),
                     &TAbaClienteComercial::edtTipoClienteExit, false);
        });
    liga(
        edtTamanho, btnTamanho, [this] { edtTamanhoExit(); },
        [this] {
            pesquisa(edtTamanho, "ID_CLIENTE_TAMANHO",
                     QStringLiteral("SELECT ID_CLIENTE_TAMANHO \"Código\", DESCRICAO "
                                    "\"Descrição\"\n  FROM TALDA_FIN.CLIENTE_TAMANHO ORDER BY 1"),
                     &TAbaClienteComercial::edtTamanhoExit, false);
        });
    liga(
        edtTipoAtendimento, btnTipoAtendimento, [this] { edtTipoAtendimentoExit(); },
        [this] {
            pesquisa(edtTipoAtendimento, "ID_TIPO_ATENDIMENTO",
                     QStringLiteral("SELECT ID_TIPO_ATENDIMENTO \"Código\", DESCRICAO "
                                    "\"Descrição\"\n  FROM TALDA_VEN.TIPO_ATENDIMENTO ORDER BY 1"),
                     &TAbaClienteComercial::edtTipoAtendimentoExit, false);
        });
    // The service type is a number of the record, never typed text.
    const auto doAtendimento = [this](const char* tabela, const char* id) {
        // The text is built at each click, so it holds the service type the record has at that
        // moment. The table and column are filled in first and the number after them: service type
        // 5 gives "I.ID_TIPO_ATENDIMENTO = 5". With none chosen the number is 0, but pesquisa then
        // refuses before running the statement.
        return QStringLiteral(
                   "SELECT C.%2 \"Código\", C.DESCRICAO \"Descrição\"\n"
                   "  FROM TALDA_FIN.%1 C\n"
                   " WHERE EXISTS (SELECT 1 FROM TALDA_VEN.TIPO_ATENDIMENTO_ITEM I\n"
                   "                WHERE I.ID_TIPO_ATENDIMENTO = %3 AND I.%2 = C.%2)\n"
                   " ORDER BY 1")
            .arg(QString::fromLatin1(tabela), QString::fromLatin1(id))
            .arg(qint64(numeroComercial(tela_.qryCliente, "ID_TIPO_ATENDIMENTO")));
    };
    liga(
        edtMetragem, btnMetragem, [this] { edtMetragemExit(); },
        [this, doAtendimento] {
            pesquisa(edtMetragem, "ID_CLIENTE_METRAGEM",
                     doAtendimento("CLIENTE_METRAGEM", "ID_CLIENTE_METRAGEM"),
                     &TAbaClienteComercial::edtMetragemExit, true);
        });
    liga(
        edtFuncionarios, btnFuncionarios, [this] { edtFuncionariosExit(); },
        [this, doAtendimento] {
            pesquisa(edtFuncionarios, "ID_CLIENTE_FUNCIONARIOS",
                     doAtendimento("CLIENTE_FUNCIONARIOS", "ID_CLIENTE_FUNCIONARIOS"),
                     &TAbaClienteComercial::edtFuncionariosExit, true);
        });
    liga(
        edtPublico, btnPublico, [this] { edtPublicoExit(); },
        [this] {
            pesquisa(edtPublico, "ID_PUBLICO_VENDAS",
                     QStringLiteral("SELECT ID_PUBLICO_VENDAS \"Código\", DESCRICAO "
                                    "\"Descrição\"\n  FROM TALDA_VEN.PUBLICO_VENDAS ORDER BY 1"),
                     &TAbaClienteComercial::edtPublicoExit, false);
        });
    liga(
        edtNivel, btnNivel, [this] { edtNivelExit(); },
        [this] {
            // A level needs a service type, as the last argument says, yet the list shows every
            // level, since levels are not narrowed down by the service type's items.
            pesquisa(edtNivel, "ID_CLIENTE_NIVEIS",
                     QStringLiteral("SELECT ID_CLIENTE_NIVEIS \"Código\", DESCRICAO "
                                    "\"Descrição\"\n  FROM TALDA_FIN.CLIENTE_NIVEIS ORDER BY 1"),
                     &TAbaClienteComercial::edtNivelExit, true);
        });
}

// Common path of the search buttons. The chosen code goes into the given column and the exit
// handler passed as a member pointer then checks and describes it, just as if it had been typed.
// precisaAtendimento turns the search away while the record has no service type.
void TAbaClienteComercial::pesquisa(plat::DBEdit* edit, const char* coluna, const QString& sql,
                                    void (TAbaClienteComercial::*saida)(),
                                    bool precisaAtendimento) {
    plat::DataSet& c = tela_.qryCliente;
    if (precisaAtendimento && numeroComercial(c, "ID_TIPO_ATENDIMENTO") == 0) {
        plat::messageDlg(QStringLiteral("É Necessário Informar o Tipo de Atendimento!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    // The record goes into edit before the dialog, and stays so on a cancel.
    if (!c.editing())
        c.edit();
    frame::Pesquisa(c, {.edit = edit,
                        .sql = sql,
                        .campoPadrao = 2,
                        .operadorPadrao = 3,
                        .campo = QString::fromLatin1(coluna),
                        .saida = [this, saida] { (this->*saida)(); }});
}

// True only when the column holds a code while the service type is missing. An empty column gives
// false, so a code can be cleared at any time: floor area 4 without a service type is refused,
// floor area 0 is not.
bool TAbaClienteComercial::exigeAtendimento(const char* coluna) {
    plat::DataSet& c = tela_.qryCliente;
    return numeroComercial(c, coluna) != 0 && numeroComercial(c, "ID_TIPO_ATENDIMENTO") == 0;
}

// Replaces the description of one code. An empty code clears it; an unknown code is refused with
// the given message, and the exception leaves the earlier description in place. The description
// must be the first column of the statement, as it is read by position.
void TAbaClienteComercial::descricaoPorId(plat::DBEdit* edit, const char* coluna,
                                          const char* descricao, const QString& sql,
                                          const QString& ausente, bool limpaId) {
    plat::DataSet& c = tela_.qryCliente;
    if (numeroComercial(c, coluna) == 0) {
        poeComercial(c, descricao, plat::Value());
        // Turns a typed 0 into null, so the record does not keep a code that refers to nothing.
        if (limpaId)
            poeComercial(c, coluna, plat::Value());
        return;
    }
    auto q = linhaComercial(
        sql, {{QStringLiteral("ID"), campoComercial(c, coluna).value()},
              {QStringLiteral("ATENDIMENTO"), campoComercial(c, "ID_TIPO_ATENDIMENTO").value()}});
    if (!q)
        recusaComercial(edit, ausente);
    poeComercial(c, descricao, q->field(0).value());
}

// Checks the client type and copies its dependent values into the record, then decides whether the
// client's price tables must be rebuilt. The description look-up compares the code with
// vCodigoTipoClienteOld, while the rebuild compares the internal SEQUENCIAL_TIPO_CLIENTE with its
// own remembered value, so one can be due without the other.
void TAbaClienteComercial::edtTipoClienteExit() {
    plat::DataSet& c = tela_.qryCliente;
    if (!c.editing())
        c.edit();
    const double codigo = numeroComercial(c, "CODIGO_TIPO_CLIENTE");
    if (codigo != 0) {
        // Leaving the edit with the code it had at the last check reads nothing and keeps the
        // values as they are.
        if (codigo != tela_.vCodigoTipoClienteOld) {
            auto q = linhaComercial(
                QStringLiteral("SELECT DESCRICAO, SEQUENCIAL_TIPO_CLIENTE, DETALHE,\n"
                               "       NVL(UTILIZA_TABELA_PRECO_PADRAO, 0) AS "
                               "UTILIZA_TABELA_PRECO_PADRAO,\n"
                               "       SEQUENCIAL_TABELA_PRECO\n"
                               "  FROM TALDA_FIN.TIPO_CLIENTE\n"
                               " WHERE CODIGO_TIPO_CLIENTE = CAST(:CODIGO AS numeric)"),
                {{QStringLiteral("CODIGO"), campoComercial(c, "CODIGO_TIPO_CLIENTE").value()}});
            if (!q)
                recusaComercial(edtTipoCliente, QStringLiteral("Tipo Cliente não Cadastrado!"));
            // Remembered only once found, so a refused code is checked again.
            tela_.vCodigoTipoClienteOld = codigo;
            poeComercial(c, "DESCRICAO_TIPO_CLIENTE", campoComercial(*q, "DESCRICAO").value());
            poeComercial(c, "DETALHE_TIPO_CLIENTE", campoComercial(*q, "DETALHE").value());
            poeComercial(c, "SEQUENCIAL_TIPO_CLIENTE",
                         campoComercial(*q, "SEQUENCIAL_TIPO_CLIENTE").value());
            poeComercial(c, "UTILIZA_TABELA_PRECO_PADRAO",
                         campoComercial(*q, "UTILIZA_TABELA_PRECO_PADRAO").value());
            poeComercial(c, "TIPO_CLIENTE_SEQ_TABELA_PRECO",
                         campoComercial(*q, "SEQUENCIAL_TABELA_PRECO").value());
            // The channel is only worked out here when a service type is present; otherwise
            // edtTipoAtendimentoExit does it once one is entered.
            if (numeroComercial(c, "ID_TIPO_ATENDIMENTO") != 0)
                AtualizaCanalVendas();
        }
    } else {
        for (const char* col : {"DESCRICAO_TIPO_CLIENTE", "SEQUENCIAL_TIPO_CLIENTE",
                                "CODIGO_TIPO_CLIENTE", "ID_CANAL_VENDAS", "DESCRICAO_CANAL_VENDAS"})
            poeComercial(c, col, plat::Value());
        // With the remembered code back at 0, entering the former code again counts as a change
        // and is looked up afresh.
        tela_.vCodigoTipoClienteOld = 0;
        poeComercial(c, "UTILIZA_TABELA_PRECO_PADRAO", 0);
    }
    // Taken from the record on each exit, also when the look-up was skipped, so the flag on the
    // screen matches the record.
    tela_.V_UtilizaTabelaPrecoPadrao = numeroComercial(c, "UTILIZA_TABELA_PRECO_PADRAO") == 1;
    const double sequencial = numeroComercial(c, "SEQUENCIAL_TIPO_CLIENTE");
    // Going from type 4 to type 9 rebuilds if type 9 uses the standard price table; a second exit
    // finds 9 on both sides and does nothing. A type that does not use the standard table only has
    // its number remembered.
    if (sequencial != tela_.V_SequencialTipoCliente_OLD && tela_.V_UtilizaTabelaPrecoPadrao)
        AtualizaTabelaPrecoTipoCliente(campoComercial(c, "CODIGO_CLIENTE").value(),
                                       campoComercial(c, "SEQUENCIAL_TIPO_CLIENTE").value());
    // Stored after the rebuild, so one that failed with an exception is tried again on the next
    // exit.
    tela_.V_SequencialTipoCliente_OLD = sequencial;
}

// Writes the channel that follows from the record's current client type and service type, so both
// must be set in the record before the call. When no channel is found, both fields are cleared and
// the former channel does not linger.
void TAbaClienteComercial::AtualizaCanalVendas() {
    plat::DataSet& c = tela_.qryCliente;
    plat::Query q;
    q.setName(QStringLiteral("Q_BuscaCanalVendas"));
    q.sql().setText(kSqlBuscaCanalVendas);
    q.paramByName(QStringLiteral("CODIGO_TIPO_CLIENTE"))
        .setValue(campoComercial(c, "CODIGO_TIPO_CLIENTE").value());
    q.paramByName(QStringLiteral("ID_TIPO_ATENDIMENTO"))
        .setValue(campoComercial(c, "ID_TIPO_ATENDIMENTO").value());
    q.open();
    const bool achou = !q.isEmpty();
    poeComercial(c, "ID_CANAL_VENDAS",
                 achou ? campoComercial(q, "ID_CANAL_VENDAS").value() : plat::Value());
    poeComercial(c, "DESCRICAO_CANAL_VENDAS",
                 achou ? campoComercial(q, "DESCRICAO_CANAL_VENDAS").value() : plat::Value());
}

void TAbaClienteComercial::AtualizaTabelaPrecoTipoCliente(
    const plat::Value& codigoCliente, const plat::Value& sequencialTipoCliente) {
    plat::Query& lista = tela_.Q_TabelaPreco;
    // The list is closed while its rows are being rebuilt and opened again after the commit, so
    // that it shows the new tables.
    lista.close();
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT pkg_tipo_cliente.atualizar_tabela_preco_cliente(\n"
        "    CAST(:SEQUENCIAL_TIPO_CLIENTE AS numeric), CAST(:CODIGO_CLIENTE AS numeric))"));
    q.paramByName(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE")).setValue(sequencialTipoCliente);
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(codigoCliente);
    // Opening the query is what runs the database function, as it is called from a SELECT. Its
    // result is not read.
    q.open();
    q.close();
    // The rebuild commits the party's transaction; the rest of the edit goes
    // on in a new one.
    tela_.ConfirmaTransacaoEntidade();
    lista.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(codigoCliente);
    lista.open();
}

// Accepts a service type and fills in the values that depend on it, or clears them when the code
// is empty. In both cases the record's codes are changed first and the dependent exit handlers run
// last, because these read the service type and their own codes from the record.
void TAbaClienteComercial::edtTipoAtendimentoExit() {
    plat::DataSet& c = tela_.qryCliente;
    if (!c.editing())
        c.edit();
    const double id = numeroComercial(c, "ID_TIPO_ATENDIMENTO");
    if (id != 0) {
        // The client type has to come first, as the channel depends on both. The message therefore
        // sends the user to the client type edit, not to the one being left.
        if (numeroComercial(c, "CODIGO_TIPO_CLIENTE") == 0)
            recusaComercial(edtTipoCliente,
                            QStringLiteral("É Necessário informar o Tipo de Cliente!"));
        // An unchanged service type stops here, so floor area, employees, level and the other
        // defaults that the user has since altered are not overwritten.
        if (id == tela_.vIdTipoAtendimentoOld)
            return;
        auto tipo =
            linhaComercial(QStringLiteral("SELECT DESCRICAO FROM TALDA_VEN.TIPO_ATENDIMENTO\n"
                                          " WHERE ID_TIPO_ATENDIMENTO = CAST(:ID AS "
                                          "numeric)"),
                           {{QStringLiteral("ID"), id}});
        if (!tipo)
            return;
        // The item with the lowest key supplies the defaults: with items 31 and 40, those of 31
        // are taken.
        auto item =
            linhaComercial(QStringLiteral("SELECT ID_CLIENTE_METRAGEM, ID_CLIENTE_FUNCIONARIOS, "
                                          "ID_CLIENTE_NIVEIS, BANDEJADO\n"
                                          "  FROM TALDA_VEN.TIPO_ATENDIMENTO_ITEM\n"
                                          " WHERE ID_TIPO_ATENDIMENTO = CAST(:ID AS numeric)\n"
                                          " ORDER BY ID_TIPO_ATENDIMENTO_ITEM LIMIT 1"),
                           {{QStringLiteral("ID"), id}});
        poeComercial(c, "DESCRICAO_TIPO_ATENDIMENTO", tipo->field(0).value());
        if (!item)
            recusaComercial(edtTipoAtendimento,
                            QStringLiteral("Itens do Tipo de Atendimento não Cadastrado!"));
        // Remembered only when an item was found, so a service type refused for lack of items is
        // checked again on the next exit.
        tela_.vIdTipoAtendimentoOld = id;
        // The item's columns bear the same names as the record's, so one list serves for reading
        // and writing. A null in the item clears the record's value.
        for (const char* col :
             {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS", "BANDEJADO"})
            poeComercial(c, col, campoComercial(*item, col).value());
        // Setting a field from code does not count as leaving its edit, so the handlers are called
        // directly to bring the three descriptions in line with the new codes.
        edtMetragemExit();
        edtFuncionariosExit();
        edtNivelExit();
        AtualizaCanalVendas();
        return;
    }
    // The three dependent codes are cleared together with the service type. If one of them stayed,
    // its exit handler below would refuse it for want of a service type.
    for (const char* col :
         {"DESCRICAO_TIPO_ATENDIMENTO", "ID_CLIENTE_NIVEIS", "ID_CLIENTE_METRAGEM",
          "ID_CLIENTE_FUNCIONARIOS", "ID_TIPO_ATENDIMENTO"})
        poeComercial(c, col, plat::Value());
    tela_.vIdTipoAtendimentoOld = 0;
    // Without a service type the channel falls back to the client type's own, or to none.
    AtualizaCanalVendas();
    edtMetragemExit();
    edtFuncionariosExit();
    edtNivelExit();
}

// The size stands alone: it is checked only against its own table and needs no service type.
void TAbaClienteComercial::edtTamanhoExit() {
    if (!tela_.qryCliente.editing())
        tela_.qryCliente.edit();
    descricaoPorId(edtTamanho, "ID_CLIENTE_TAMANHO", "DESCRICAO_CLIENTE_TAMANHO",
                   QStringLiteral("SELECT DESCRICAO FROM TALDA_FIN.CLIENTE_TAMANHO\n"
                                  " WHERE ID_CLIENTE_TAMANHO = CAST(:ID AS numeric)"),
                   QStringLiteral("Tamanho Cliente não Cadastrado!"), true);
}

void TAbaClienteComercial::edtMetragemExit() {
    if (!tela_.qryCliente.editing())
        tela_.qryCliente.edit();
    // Tested before the look-up, because without a service type the statement finds no row and the
    // user would be told that the floor area is not registered.
    if (exigeAtendimento("ID_CLIENTE_METRAGEM"))
        recusaComercial(edtMetragem,
                        QStringLiteral("É Necessário Informar o Tipo de Atendimento!"));
    // Being registered is not enough: some item of the current service type must name this floor
    // area.
    descricaoPorId(edtMetragem, "ID_CLIENTE_METRAGEM", "DESCRICAO_CLIENTE_METRAGEM",
                   sqlItemAtendimento("CLIENTE_METRAGEM", "ID_CLIENTE_METRAGEM"),
                   QStringLiteral("Metragem Cliente não Cadastrada para este Tipo de Atendimento!"),
                   true);
}

void TAbaClienteComercial::edtFuncionariosExit() {
    if (!tela_.qryCliente.editing())
        tela_.qryCliente.edit();
    if (exigeAtendimento("ID_CLIENTE_FUNCIONARIOS"))
        recusaComercial(edtFuncionarios,
                        QStringLiteral("É Necessário Informar o Tipo de Atendimento!"));
    // The employee band follows the same rule as the floor area, with a statement built for its
    // own table and key.
    descricaoPorId(edtFuncionarios, "ID_CLIENTE_FUNCIONARIOS", "DESCRICAO_CLIENTE_FUNCIONARIO",
                   sqlItemAtendimento("CLIENTE_FUNCIONARIOS", "ID_CLIENTE_FUNCIONARIOS"),
                   QStringLiteral("Funcionário Cliente não Cadastrado!"), true);
}

void TAbaClienteComercial::edtPublicoExit() {
    if (!tela_.qryCliente.editing())
        tela_.qryCliente.edit();
    // The last argument leaves an empty code as it stands: a typed 0 stays 0 here and only the
    // description is cleared.
    descricaoPorId(edtPublico, "ID_PUBLICO_VENDAS", "DESCRICAO_PUBLICO_VENDAS",
                   QStringLiteral("SELECT DESCRICAO FROM TALDA_VEN.PUBLICO_VENDAS\n"
                                  " WHERE ID_PUBLICO_VENDAS = CAST(:ID AS numeric)"),
                   QStringLiteral("Publico Vendas não Cadastrado!"), false);
}

void TAbaClienteComercial::edtNivelExit() {
    if (exigeAtendimento("ID_CLIENTE_NIVEIS"))
        recusaComercial(edtNivel, QStringLiteral("É Necessário Informar o Tipo de Atendimento!"));
    // The level's description goes into the column NIVEL. The statement looks only at the level's
    // key, so a registered level is accepted even if no item of the service type names it.
    descricaoPorId(edtNivel, "ID_CLIENTE_NIVEIS", "NIVEL",
                   QStringLiteral("SELECT DESCRICAO FROM TALDA_FIN.CLIENTE_NIVEIS\n"
                                  " WHERE ID_CLIENTE_NIVEIS = CAST(:ID AS numeric)"),
                   QStringLiteral("Níveis Cliente não Cadastrado!"), true);
}

}  // namespace registry
