#include "settlement/U_Recebimento_Titulo.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <set>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_EntryGrid2.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "settlement/U_RRelatorioNotaPromissoria.h"
#include "settlement/U_Recebimento_Titulo_Banco.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Conversao.h"
#include "ui/Application.h"
#include "ui/Menus.h"

namespace settlement {

TF_Recebimento_Titulo* F_Recebimento_Titulo = nullptr;

namespace {

enum Criterio {
    kChave = 0,
    kNumero = 1,
    kCliente = 2,
    kPeriodo = 3,
    kBarras = 4,
    kRepresentante = 5
};

const QString kFormatoValorRecebimento = QStringLiteral("##,###,##0.00");

const char* const kPendentes =
    "SELECT /*PRG# 2330*/ V.*,\n"
    "       PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\n"
    "       PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\n"
    "       PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
    "VALOR_ATUALIZADO\n"
    "  FROM TALDA_FIN.V_TITULO_RECEBER_ABERTO V\n"
    " WHERE (V.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)\n"
    "   AND V.CODIGO_EMPRESA_LOCAL = :LOCAL\n"
    "   AND TALDA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1";

const char* const kTrabalho =
    "SELECT /*PRG# 2330*/ W.SEQUENCIAL_MOVIMENTO_BANCARIO, W.SEQUENCIAL_CHEQUE_PRE,\n"
    "       W.SEQUENCIAL_TITULO_RECEBER, W.CONTA_ACRESCIMO1, W.CODIGO_TIPO_BAIXA, W.VALOR_BRUTO,\n"
    "       W.VALOR_LIQUIDO, W.ACRESCIMO1, W.ACRESCIMO2, W.DESCONTO1, W.DESCONTO2, W.DATA,\n"
    "       W.CONTA_ACRESCIMO2, W.CONTA_DESCONTO1, W.CONTA_DESCONTO2, W.OBSERVACAO,\n"
    "       T.CODIGO_CLIENTE, T.CODIGO_EMPENHO, T.CODIGO_EMPRESA, T.CODIGO_INDICE, "
    "T.NUMERO_TITULO,\n"
    "       T.DATA_VENCIMENTO, T.DATA_DESCONTO, T.DESCONTO, T.VALOR, T.CODIGO_REPRESENTANTE,\n"
    "       T.ID_ESPECIE_COBRANCA, E.CODIGO_ESPECIE,\n"
    "       CA1.CONTA CONTA_CA1, CA2.CONTA CONTA_CA2, CD1.CONTA CONTA_CD1, CD2.CONTA CONTA_CD2,\n"
    "       PKG_TITULO_RECEBER.VALOR_ABERTO(W.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,\n"
    "       NVL(W.ACRESCIMO1 + W.ACRESCIMO2, 0) ACRESCIMOS,\n"
    "       NVL(W.DESCONTO1 + W.DESCONTO2, 0) DESCONTOS\n"
    "  FROM WORK_RECEBIMENTO W\n"
    "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
    "W.SEQUENCIAL_TITULO_RECEBER\n"
    "  LEFT JOIN TALDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
    "T.SEQUENCIAL_ESPECIE_TITULO\n"
    "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CA1 ON CA1.CODIGO_CONTA_CONTABIL = W.CONTA_ACRESCIMO1\n"
    "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CA2 ON CA2.CODIGO_CONTA_CONTABIL = W.CONTA_ACRESCIMO2\n"
    "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CD1 ON CD1.CODIGO_CONTA_CONTABIL = W.CONTA_DESCONTO1\n"
    "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CD2 ON CD2.CODIGO_CONTA_CONTABIL = W.CONTA_DESCONTO2\n"
    " WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO > 0\n"
    "   AND W.SEQUENCIAL_CHEQUE_PRE > 0\n"
    "   AND W.SEQUENCIAL_TITULO_RECEBER > 0";

// An account key is kept only while its amount is not 0.
QString contaSe(const char* conta, const char* valor) {
    return QStringLiteral("CASE WHEN NVL(:%1, 0) = 0 THEN NULL ELSE :%2 END")
        .arg(QLatin1String(valor), QLatin1String(conta));
}

QString valoresTrabalho() {
    return QStringLiteral(
               ":SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_CHEQUE_PRE, "
               ":SEQUENCIAL_TITULO_RECEBER, "
               "%1, :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, "
               "   :DESCONTO1, :DESCONTO2, DATE_TRUNC('day', CAST(:DATA AS timestamp)), %2, %3, "
               "%4, "
               ":OBSERVACAO")
        .arg(contaSe("CONTA_ACRESCIMO1", "ACRESCIMO1"), contaSe("CONTA_ACRESCIMO2", "ACRESCIMO2"),
             contaSe("CONTA_DESCONTO1", "DESCONTO1"), contaSe("CONTA_DESCONTO2", "DESCONTO2"));
}

const char* const kColunasTrabalho =
    "SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_TITULO_RECEBER, "
    "CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, "
    "DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO";

const char* const kChaveAntiga =
    " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO"
    "   AND SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE"
    "   AND SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER";

const char* const kEmpresas =
    "SELECT /*PRG# 2330*/ CAST(E.CODIGO_EMPRESA AS integer) CODIGO_EMPRESA, '(' || "
    "LPAD(CAST(E.CODIGO_EMPRESA AS varchar), 2, '0') "
    "|| ') ' || E.RAZAO_SOCIAL DESCRICAO\n"
    "  FROM TALDA_FIS.EMPRESA E WHERE TALDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1";

std::unique_ptr<plat::Query> consultaNomeada(const QString& nome, const QString& texto) {
    auto q = std::make_unique<plat::Query>();
    q->setName(nome);
    q->sql().setText(texto);
    return q;
}

plat::Currency moeda(const plat::Field& f) {
    return f.isNull() ? plat::Currency() : f.asCurrency();
}

qint64 inteiro(const plat::Field& f) {
    return f.isNull() ? 0 : f.asInteger();
}

// Wide enough for an amount times a percentage, both in four decimals.
__extension__ typedef __int128 Largo;

// a × pct / 100, rounded half away from zero to cents.
plat::Currency percentual(plat::Currency a, plat::Currency pct) {
    const Largo p = Largo(a.raw()) * pct.raw();
    const Largo d = Largo(plat::Currency::kScale) * 100;
    const Largo q = (p >= 0 ? p + d / 2 : p - d / 2) / d;
    return plat::Currency::fromRaw(int64_t(q)).rounded(2);
}

plat::Value contaOuNulo(qint64 codigo) {
    return codigo == 0 ? plat::Value(0LL) : plat::Value(static_cast<long long>(codigo));
}

}  // namespace

ValoresRecebimento RegraValores(const TituloPendente& t, const ParametrosRecebimento& p,
                                const QDate& dataBase) {
    ValoresRecebimento v;
    v.bruto = t.valorAberto;
    v.contaAcrescimo1 = p.contaAcrescimo1;
    v.contaAcrescimo2 = p.contaAcrescimo2;
    v.contaDesconto1 = p.contaDesconto1;
    v.contaDesconto2 = p.contaDesconto2;
    if (t.diasAtraso > 0) {
        if (p.acrescimo1Multa)
            v.acrescimo1 += t.valorMulta;
        if (p.acrescimo1Mora)
            v.acrescimo1 += t.valorMora;
        if (p.acrescimo2Multa)
            v.acrescimo2 += t.valorMulta;
        if (p.acrescimo2Mora)
            v.acrescimo2 += t.valorMora;
    }
    if (t.dataDesconto.isValid() && dataBase <= t.dataDesconto) {
        const plat::Currency desconto = percentual(v.bruto, t.descontoPercentual);
        if (p.desconto1DescontoAte)
            v.desconto1 += desconto;
        if (p.desconto2DescontoAte)
            v.desconto2 += desconto;
    }
    if (p.desconto1Abatimento)
        v.desconto1 += t.abatimento;
    if (p.desconto2Abatimento)
        v.desconto2 += t.abatimento;
    v.liquido = ValorLiquido({v.bruto, v.acrescimo1, v.acrescimo2, v.desconto1, v.desconto2});
    return v;
}

ValoresBaixa ValoresDoTrabalho(const plat::DataSet& linha) {
    auto campo = [&linha](const char* c) { return moeda(linha.fieldByName(QLatin1String(c))); };
    return {campo("VALOR_BRUTO"), campo("ACRESCIMO1"), campo("ACRESCIMO2"), campo("DESCONTO1"),
            campo("DESCONTO2")};
}

// ------------------------------------------------------------------ creation

TF_Recebimento_Titulo::TF_Recebimento_Titulo(QWidget* owner) : forms::TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo"));
    setCaption(QStringLiteral("Liquidação de Títulos"));
    criaConsultas();
    criaTela();
    criaLiquidados();
    resize(980, 600);
}

TF_Recebimento_Titulo::~TF_Recebimento_Titulo() {
    if (F_Recebimento_Titulo == this)
        F_Recebimento_Titulo = nullptr;
}

void TF_Recebimento_Titulo::criaConsultas() {
    Q_Titulo_Aberto =
        consultaNomeada(QStringLiteral("Q_Titulo_Aberto"), QString::fromUtf8(kPendentes));
    Q_Titulo_Aberto->afterOpen = [](plat::DataSet& ds) {
        for (const char* c : {"VALOR", "VALOR_RECEBIDO", "VALOR_ABERTO", "VALOR_ATUALIZADO",
                              "ACRESCIMO1", "DESCONTO1"}) {
            if (plat::Field* f = ds.findField(QLatin1String(c)))
                f->setDisplayFormat(kFormatoValorRecebimento);
        }
    };
    DS_Titulo_Aberto = std::make_unique<plat::DataSource>(Q_Titulo_Aberto.get());

    Q_Recebimento_Titulo =
        consultaNomeada(QStringLiteral("Q_Recebimento_Titulo"), QString::fromUtf8(kTrabalho));
    Upd_Recebimento_Titulo.insertSql().setText(
        QStringLiteral("INSERT INTO WORK_RECEBIMENTO (%1) VALUES (%2)")
            .arg(QLatin1String(kColunasTrabalho), valoresTrabalho()));
    Upd_Recebimento_Titulo.modifySql().setText(
        QStringLiteral("UPDATE WORK_RECEBIMENTO SET (%1) = (%2)%3")
            .arg(QLatin1String(kColunasTrabalho), valoresTrabalho(), QLatin1String(kChaveAntiga)));
    Upd_Recebimento_Titulo.deleteSql().setText(
        QStringLiteral("DELETE FROM WORK_RECEBIMENTO%1").arg(QLatin1String(kChaveAntiga)));
    Q_Recebimento_Titulo->setUpdateObject(&Upd_Recebimento_Titulo);
    Q_Recebimento_Titulo->beforePost = [this](plat::DataSet&) { Q_Recebimento_TituloBeforePost(); };
    Q_Recebimento_Titulo->afterOpen = [](plat::DataSet& ds) {
        for (const char* c :
             {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
              "VALOR", "VALOR_ABERTO", "ACRESCIMOS", "DESCONTOS"}) {
            if (plat::Field* f = ds.findField(QLatin1String(c)))
                f->setDisplayFormat(kFormatoValorRecebimento);
        }
    };
    DS_Recebimento_Titulo = std::make_unique<plat::DataSource>(Q_Recebimento_Titulo.get());

    Q_Local = consultaNomeada(QStringLiteral("Q_Local"),
                              QString::fromUtf8(kEmpresas) + QStringLiteral("\n ORDER BY 2"));
    DS_Local = std::make_unique<plat::DataSource>(Q_Local.get());
    Q_Empresa = consultaNomeada(
        QStringLiteral("Q_Empresa"),
        QStringLiteral("SELECT CAST(0 AS integer) CODIGO_EMPRESA, '(0) ' || '<Todas> ' DESCRICAO "
                       "FROM DUAL\nUNION ALL\n") +
            QString::fromUtf8(kEmpresas) + QStringLiteral("\n ORDER BY 2"));
    DS_Empresa = std::make_unique<plat::DataSource>(Q_Empresa.get());

    Q_Movimento = consultaNomeada(
        QStringLiteral("Q_Movimento"),
        QStringLiteral("SELECT /*PRG# 2330*/ M.* FROM TALDA_FIN.MOVIMENTO_BANCARIO M "
                       "WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial_movimento_bancario"));
    Upd_Movimento.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
        "SEQUENCIAL_COBRANCA, CODIGO_OBJETO_CUSTO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
        "CODIGO_EMPENHO, "
        "CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, COMPLEMENTO, NOMINAL, VALOR, "
        "DATA_CONCILIACAO, ORIGEM, USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO, DATA_ESTORNO, "
        "CODIGO_EMPRESA) VALUES (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_COBRANCA, "
        ":CODIGO_OBJETO_CUSTO, :SEQUENCIAL_CONTA_CORRENTE, DATE_TRUNC('day', CAST(:DATA AS "
        "timestamp)), :CODIGO_EMPENHO, :CODIGO_HISTORICO, :CODIGO_ESPECIE_MOVIMENTO, :DOCUMENTO, "
        ":COMPLEMENTO, :NOMINAL, :VALOR, DATE_TRUNC('day', CAST(:DATA_CONCILIACAO AS timestamp)), "
        ":ORIGEM, :USUARIO_ESTORNO, :JUSTIFICATIVA_ESTORNO, DATE_TRUNC('day', CAST(:DATA_ESTORNO "
        "AS timestamp)), :CODIGO_EMPRESA)"));
    Upd_Movimento.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.MOVIMENTO_BANCARIO SET SEQUENCIAL_MOVIMENTO_BANCARIO = "
        ":SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_COBRANCA = :SEQUENCIAL_COBRANCA, "
        "CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, SEQUENCIAL_CONTA_CORRENTE = "
        ":SEQUENCIAL_CONTA_CORRENTE, DATA = DATE_TRUNC('day', CAST(:DATA AS timestamp)), "
        "CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_HISTORICO = :CODIGO_HISTORICO, "
        "CODIGO_ESPECIE_MOVIMENTO = :CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO = :DOCUMENTO, "
        "COMPLEMENTO = :COMPLEMENTO, NOMINAL = :NOMINAL, VALOR = :VALOR, DATA_CONCILIACAO = "
        "DATE_TRUNC('day', CAST(:DATA_CONCILIACAO AS timestamp)), ORIGEM = :ORIGEM, "
        "USUARIO_ESTORNO = :USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO = :JUSTIFICATIVA_ESTORNO, "
        "DATA_ESTORNO = DATE_TRUNC('day', CAST(:DATA_ESTORNO AS timestamp)) "
        "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO"));
    Upd_Movimento.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.MOVIMENTO_BANCARIO "
                       "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO"));
    Q_Movimento->setUpdateObject(&Upd_Movimento);
    Q_Movimento->afterInsert = [this](plat::DataSet& ds) {
        plat::Query& w = *Q_Recebimento_Titulo;
        if (w.active() && !w.isEmpty())
            ds.fieldByName(QStringLiteral("CODIGO_EMPRESA"))
                .setValue(w.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    };

    Q_Cheque_Pre = consultaNomeada(
        QStringLiteral("Q_Cheque_Pre"),
        QStringLiteral(
            "SELECT /*PRG# 2330*/ C.* FROM TALDA_FIN.V_CHEQUE_PRE C "
            "WHERE DATE_TRUNC('day', C.DATA) = DATE_TRUNC('day', CAST(:DATA AS timestamp)) "
            "AND C.SEQUENCIAL_CHEQUE_PRE > :ultima_sequence"));
    const QString colunasCheque = QStringLiteral(
        "SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_COBRANCA, CODIGO_CLIENTE, CODIGO_EMPENHO, "
        "CODIGO_TIPO_BAIXA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
        "TIPO_PESSOA, "
        "CPF, VALOR, DATA, VENCIMENTO_ORIGINAL, VENCIMENTO, DATA_DEVOLUCAO, NUMERO_COBRANCA, "
        "ACRESCIMO, DESCONTO, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, PORTADOR, CODIGO_REPRESENTANTE, "
        "CODIGO_EMPRESA_LOCAL, SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_BARRA");
    QStringList valores;
    for (const QString& c : colunasCheque.split(QStringLiteral(", "))) {
        if (c == QLatin1String("NUMERO_COBRANCA"))
            valores << QStringLiteral("NVL(:NUMERO_COBRANCA, 0)");
        else if (c == QLatin1String("DATA") || c.startsWith(QLatin1String("VENCIMENTO")) ||
                 c == QLatin1String("DATA_DEVOLUCAO"))
            valores << QStringLiteral("DATE_TRUNC('day', CAST(:%1 AS timestamp))").arg(c);
        else
            valores << QLatin1Char(':') + c;
    }
    Upd_Cheque_Pre.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_FIN.CHEQUE_PRE (%1) VALUES (%2)")
            .arg(colunasCheque, valores.join(QStringLiteral(", "))));
    QStringList sets;
    const QStringList colunas = colunasCheque.split(QStringLiteral(", "));
    for (int i = 0; i < colunas.size(); ++i) {
        if (colunas[i] == QLatin1String("CODIGO_EMPRESA") ||
            colunas[i] == QLatin1String("CODIGO_EMPRESA_LOCAL") ||
            colunas[i] == QLatin1String("SEQUENCIAL_CONTA_CORRENTE"))
            continue;
        sets << colunas[i] + QStringLiteral(" = ") + valores[i];
    }
    Upd_Cheque_Pre.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.CHEQUE_PRE SET %1 WHERE SEQUENCIAL_CHEQUE_PRE = "
                       ":OLD_SEQUENCIAL_CHEQUE_PRE")
            .arg(sets.join(QStringLiteral(", "))));
    Upd_Cheque_Pre.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = "
                       ":OLD_SEQUENCIAL_CHEQUE_PRE"));
    Q_Cheque_Pre->setUpdateObject(&Upd_Cheque_Pre);
    Q_Cheque_Pre->beforeInsert = [this](plat::DataSet&) { Q_Cheque_PreBeforeInsert(); };
    Q_Cheque_Pre->afterInsert = [this](plat::DataSet&) { Q_Cheque_PreAfterInsert(); };
    Q_Cheque_Pre->beforePost = [this](plat::DataSet&) { Q_Cheque_PreBeforePost(); };
    Q_Cheque_Pre->afterOpen = [](plat::DataSet& ds) {
        for (const char* c : {"VALOR", "VALOR_BAIXADO", "ACRESCIMO", "DESCONTO"}) {
            if (plat::Field* f = ds.findField(QLatin1String(c)))
                f->setDisplayFormat(kFormatoValorRecebimento);
        }
    };
    DS_Cheque_Pre = std::make_unique<plat::DataSource>(Q_Cheque_Pre.get());

    Q_Soma_Liquido = consultaNomeada(
        QStringLiteral("Q_Soma_Liquido"),
        QStringLiteral("SELECT /*PRG# 2330*/ COUNT(*) CONTADOR, SUM(R.VALOR_LIQUIDO) VALOR "
                       "FROM TALDA_FIN.RECEBIMENTO_TITULO R "
                       "WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario"));
}

void TF_Recebimento_Titulo::criaTela() {
    b_baixar = ToolBar1->insertButton(QStringLiteral("b_baixar"), QStringLiteral("&Baixar"),
                                      QStringLiteral("Baixa os títulos"), B_Sair);
    b_detalhes = ToolBar1->insertButton(QStringLiteral("b_detalhes"), QStringLiteral("&Detalhes"),
                                        QStringLiteral("Mostra o título"), B_Sair);
    b_reimprime = ToolBar1->insertButton(QStringLiteral("b_reimprime"),
                                         QStringLiteral("&Reimprime"), QString(), B_Sair);

    auto* painel = new QWidget(body());
    auto* g = new QGridLayout(painel);
    g->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("&Local"), painel), 0, 0);
    DBLookupComboBox1 = new plat::DBLookupCombo(QStringLiteral("DBLookupComboBox1"), painel);
    DBLookupComboBox1->setListSource(DS_Local.get(), QStringLiteral("CODIGO_EMPRESA"),
                                     QStringLiteral("DESCRICAO"));
    g->addWidget(DBLookupComboBox1, 0, 1, 1, 2);
    g->addWidget(new plat::Label(QStringLiteral("Label3"), QStringLiteral("&Empresa"), painel), 0,
                 3);
    DBLookupComboBox3 = new plat::DBLookupCombo(QStringLiteral("DBLookupComboBox3"), painel);
    DBLookupComboBox3->setListSource(DS_Empresa.get(), QStringLiteral("CODIGO_EMPRESA"),
                                     QStringLiteral("DESCRICAO"));
    g->addWidget(DBLookupComboBox3, 0, 4, 1, 2);
    g->addWidget(new plat::Label(QStringLiteral("Label5"), QStringLiteral("Da&ta Base"), painel), 0,
                 6);
    DataBase = new plat::DateEdit(QStringLiteral("DataBase"), painel);
    g->addWidget(DataBase, 0, 7);

    g->addWidget(new plat::Label(QStringLiteral("Label6"), QStringLiteral("&Critério"), painel), 1,
                 0);
    ComboBox1 = new plat::ComboBox(QStringLiteral("ComboBox1"), painel);
    ComboBox1->setItems({QStringLiteral("Chave"), QStringLiteral("Número Título"),
                         QStringLiteral("Cliente"), QStringLiteral("Período"),
                         QStringLiteral("Código Barras"), QStringLiteral("Representante")});
    ComboBox1->setDropDownList(true);
    g->addWidget(ComboBox1, 1, 1);
    Edit1 = new plat::Edit(QStringLiteral("Edit1"), painel);
    Edit1->setToolTip(QStringLiteral("Tecle insert para inserir um título"));
    g->addWidget(Edit1, 1, 2);
    Edit4 = new plat::Edit(QStringLiteral("Edit4"), painel);
    g->addWidget(Edit4, 1, 3);
    Edit2 = new plat::Edit(QStringLiteral("Edit2"), painel);
    g->addWidget(Edit2, 1, 4);
    b_cliente = new plat::SpeedButton(QStringLiteral("b_cliente"), QStringLiteral("..."), painel);
    g->addWidget(b_cliente, 1, 5);
    Label2 = new plat::Label(QStringLiteral("Label2"), QString(), painel);
    g->addWidget(Label2, 1, 6);
    Edit_Mes = new plat::Edit(QStringLiteral("Edit_Mes"), painel);
    Edit_Mes->setToolTip(QStringLiteral("Mês &Vencimento"));
    Edit_Mes->setText(QStringLiteral("0"));
    g->addWidget(Edit_Mes, 1, 7);
    DateEdit1 = new plat::DateEdit(QStringLiteral("DateEdit1"), painel);
    g->addWidget(DateEdit1, 1, 8);
    DateEdit2 = new plat::DateEdit(QStringLiteral("DateEdit2"), painel);
    g->addWidget(DateEdit2, 1, 9);
    b_executa =
        new plat::SpeedButton(QStringLiteral("b_executa"), QStringLiteral("Executa"), painel);
    b_executa->setHint(QStringLiteral("Executa Consulta"));
    g->addWidget(b_executa, 1, 10);

    g->addWidget(new plat::Label(QStringLiteral("Label7"), QStringLiteral("T&ipo Baixa"), painel),
                 2, 0);
    Edit3 = new plat::Edit(QStringLiteral("Edit3"), painel);
    g->addWidget(Edit3, 2, 1);
    b_tipobaixa =
        new plat::SpeedButton(QStringLiteral("b_tipobaixa"), QStringLiteral("..."), painel);
    g->addWidget(b_tipobaixa, 2, 2);
    Label4 = new plat::Label(QStringLiteral("Label4"), QString(), painel);
    g->addWidget(Label4, 2, 3, 1, 5);
    bodyLayout()->addWidget(painel);

    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    TabSheet1 =
        PageControl1->addPage(QStringLiteral("TabSheet1"), QStringLiteral("Títulos Pendentes"));
    TabSheet2 =
        PageControl1->addPage(QStringLiteral("TabSheet2"), QStringLiteral("Títulos Liquidados"));
    DBGrid3 = new plat::GridView(QStringLiteral("DBGrid3"), TabSheet1);
    auto* lt = new QVBoxLayout(TabSheet1);
    lt->addWidget(DBGrid3);
    DBGrid3->setColumns(
        {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60},
         {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave"), 70},
         {QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 60},
         {QStringLiteral("NUMERO_TITULO"), QStringLiteral("Título"), 100},
         {QStringLiteral("RAZAO_SOCIAL_CLIENTE"), QStringLiteral("Favorecido"), 220},
         {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 80},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90},
         {QStringLiteral("VALOR_ABERTO"), QStringLiteral("Valor Aberto"), 90},
         {QStringLiteral("VALOR_ATUALIZADO"), QStringLiteral("Valor Atualizado"), 100}});
    DBGrid3->setReadOnly(true);
    DBGrid3->setDataSource(DS_Titulo_Aberto.get());
    // Chosen rows stand out in white over the selection colour.
    DBGrid3->onCellStyle = [this](int row, const plat::GridViewColumn&, plat::CellStyle& style) {
        for (int r : DBGrid3->selectedRows()) {
            if (r == row) {
                style.foreground = Qt::white;
                return;
            }
        }
    };
    bodyLayout()->addWidget(PageControl1, 1);

    auto* popup = new plat::PopupMenu(QStringLiteral("PopupMenu1"), this);
    popup->addItem(QStringLiteral("InsereTitulos1"), QStringLiteral("Insere Títulos"),
                   QStringLiteral("Ins"), [this] {
                       if (ComboBox1->itemIndex() == kChave)
                           Edit1Exit();
                       else
                           Edit4Exit();
                   });
    plat::attachPopup(Edit1, popup);
    plat::attachPopup(Edit4, popup);

    ComboBox1->onChange = [this](QWidget&) { ComboBox1Change(); };
    b_executa->onClick = [this](QWidget&) { b_executaClick(); };
    Edit1->onExit = [this](QWidget&) { Edit1Exit(); };
    Edit4->onExit = [this](QWidget&) { Edit4Exit(); };
    Edit2->onExit = [this](QWidget&) { Edit2Exit(); };
    Edit2->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            b_cliente->click();
        }
    };
    b_cliente->onClick = [this](QWidget&) { b_clienteClick(); };
    Edit_Mes->onExit = [this](QWidget&) { Edit_MesExit(); };
    DataBase->onEnter = [this](QWidget&) { DataBaseEnter(); };
    DataBase->onExit = [this](QWidget&) { DataBaseExit(); };
    DBLookupComboBox1->onExit = [this](QWidget&) { DBLookupComboBox1CloseUp(); };
    Edit3->onExit = [this](QWidget&) { Edit3Exit(); };
    Edit3->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            b_tipobaixa->click();
        }
    };
    b_tipobaixa->onClick = [this](QWidget&) { b_tipobaixaClick(); };
    b_baixar->onClick = [this](QWidget&) { b_baixarClick(); };
    b_detalhes->onClick = [this](QWidget&) { b_detalhesClick(); };
    DBGrid3->onDblClick = [this](QWidget&) {
        if (b_detalhes->isEnabled())
            b_detalhesClick();
    };
}

void TF_Recebimento_Titulo::FormCreate() {
    TF_Single_Form::FormCreate();
    sql_anterior_titulo = Q_Titulo_Aberto->sql().text();
    sql_anterior_cheque = Q_Cheque_Pre->sql().text();
    sql_anterior = Q_Recebimento_Titulo->sql().text();
    // The work table belongs to the connection; preparing it leaves any open
    // transaction as it was.
    frame::AbreConsulta(QStringLiteral("SELECT TALDA_FIN.PREPARA_WORK_RECEBIMENTO() FROM DUAL"));
}

void TF_Recebimento_Titulo::FormShow() {
    TF_Single_Form::FormShow();
    PageControl1->setActivePage(TabSheet1);
    Q_Empresa->close();
    Q_Empresa->open();
    if (devolucao) {
        b_executaClick();
    } else {
        Q_Local->close();
        Q_Local->open();
        DBLookupComboBox1->setKeyValue(plat::Value(frame::CurrentCompany().toInt()));
        DBLookupComboBox3->setKeyValue(plat::Value(0));
        DataBase->setDate(QDate::currentDate());
        ComboBox1->setItemIndex(kChave);
        ComboBox1Change();
        b_detalhes->setEnabled(false);
        b_baixar->setEnabled(false);
    }
    const plat::Value cancelar = frame::LookupValue(
        QStringLiteral("TALDA_RH.FUNCIONARIO"), QStringLiteral("CANCELAR_LIQUIDACAO"),
        QStringLiteral("USERNAME"), QString(), plat::Value(frame::CurrentDbUser()));
    permite_cancelar = cancelar.isNull() ? 0 : int(cancelar.toInt());
    if (!devolucao && DataBase->isEnabled())
        DataBase->setFocus();
    b_reimprime->setVisible(false);
}

void TF_Recebimento_Titulo::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    TF_Single_Form::FormKeyDown(key, shift);
    if (key != Qt::Key_F9)
        return;
    plat::SpeedButton* busca = PageControl1->activePage() == TabSheet2 ? SpeedButton1 : b_executa;
    if (busca->isVisible()) {
        key = 0;
        busca->click();
    }
}

// ------------------------------------------------------------------ the pending list

qint64 TF_Recebimento_Titulo::localEscolhido() const {
    return DBLookupComboBox1->keyValue().isNull() ? 0 : DBLookupComboBox1->keyValue().toInt();
}

qint64 TF_Recebimento_Titulo::empresaReferencia() const {
    if (!devolucao)
        return localEscolhido();
    plat::Query& q = *Q_Titulo_Aberto;
    if (!q.active() || q.isEmpty())
        return 0;
    return inteiro(q.fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")));
}

QString TF_Recebimento_Titulo::textoPendentes() const {
    if (devolucao && returns::F_DevolucaoMercadoria)
        return returns::F_DevolucaoMercadoria->Q_Titulo_Aberto->sql().text();
    return sql_anterior_titulo;
}

void TF_Recebimento_Titulo::abrePendentes(const QString& condicao) {
    plat::WaitCursor espera;
    plat::Query& q = *Q_Titulo_Aberto;
    q.close();
    condicao_ = condicao;
    q.sql().setText(textoPendentes() + QLatin1Char('\n') + condicao +
                    QStringLiteral("\n ORDER BY DATA_VENCIMENTO, SEQUENCIAL_TITULO_RECEBER"));
    q.paramByName(QStringLiteral("EMPRESA"))
        .setAsInteger(
            DBLookupComboBox3->keyValue().isNull() ? 0 : DBLookupComboBox3->keyValue().toInt());
    q.paramByName(QStringLiteral("LOCAL")).setAsInteger(localEscolhido());
    q.paramByName(QStringLiteral("DATA_BASE")).setAsDate(DataBase->date());
    if (plat::Param* p = q.params().find(QStringLiteral("codigo")))
        p->setAsInteger(Edit2->text().trimmed().toLongLong());
    if (plat::Param* p = q.params().find(QStringLiteral("MES")))
        p->setAsString(
            QStringLiteral("%1").arg(Edit_Mes->text().trimmed().toInt(), 2, 10, QLatin1Char('0')));
    if (plat::Param* p = q.params().find(QStringLiteral("INICIAL")))
        p->setAsDate(DateEdit1->date());
    if (plat::Param* p = q.params().find(QStringLiteral("FINAL")))
        p->setAsDate(DateEdit2->date());
    q.open();
    ajustaDetalhes();
}

void TF_Recebimento_Titulo::ajustaDetalhes() {
    const plat::Query& q = *Q_Titulo_Aberto;
    b_detalhes->setEnabled(PageControl1->activePage() == TabSheet1 && q.active() && !q.isEmpty());
}

void TF_Recebimento_Titulo::ComboBox1Change() {
    clausula_in_titulo.clear();
    Q_Titulo_Aberto->close();
    b_detalhes->setEnabled(false);
    const int c = ComboBox1->itemIndex();
    const bool codigo = c == kCliente || c == kRepresentante;
    Edit1->setVisible(c == kChave);
    Edit4->setVisible(c == kNumero || c == kBarras);
    Edit2->setVisible(codigo);
    b_cliente->setVisible(codigo);
    Label2->setVisible(codigo);
    Label2->clear();
    Edit_Mes->setVisible(codigo);
    DateEdit1->setVisible(c == kPeriodo);
    DateEdit2->setVisible(c == kPeriodo);
    b_executa->setVisible(codigo || c == kPeriodo);
}

void TF_Recebimento_Titulo::insereChave(plat::Edit* edit, const QString& coluna, bool soAbertos,
                                        const QString& mensagem) {
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty())
        return;
    if (coluna == QLatin1String("SEQUENCIAL_TITULO_RECEBER") && texto.toLongLong() == 0)
        return;
    plat::Query q;
    QString sql =
        QStringLiteral(
            "SELECT /*PRG# 2330*/ T.SEQUENCIAL_TITULO_RECEBER FROM TALDA_FIN.TITULO_RECEBER T "
            "WHERE T.%1 = :VALOR AND (T.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)")
            .arg(coluna);
    const qint64 referencia = empresaReferencia();
    if (!devolucao || referencia != 0)
        sql += QStringLiteral(" AND T.CODIGO_EMPRESA_LOCAL = :LOCAL");
    if (soAbertos)
        sql += QStringLiteral(" AND T.DATA_BAIXA IS NULL");
    sql += QStringLiteral(" ORDER BY T.SEQUENCIAL_TITULO_RECEBER LIMIT 1");
    q.sql().setText(sql);
    if (coluna == QLatin1String("SEQUENCIAL_TITULO_RECEBER"))
        q.paramByName(QStringLiteral("VALOR")).setAsInteger(texto.toLongLong());
    else
        q.paramByName(QStringLiteral("VALOR")).setAsString(texto);
    q.paramByName(QStringLiteral("EMPRESA"))
        .setAsInteger(
            DBLookupComboBox3->keyValue().isNull() ? 0 : DBLookupComboBox3->keyValue().toInt());
    if (plat::Param* p = q.params().find(QStringLiteral("LOCAL")))
        p->setAsInteger(referencia);
    q.open();
    if (q.isEmpty()) {
        plat::messageDlg(mensagem, plat::MsgType::Error, plat::Btn::Ok);
        edit->setFocus();
        throw plat::SilentAbort();
    }
    const QString chave = QString::number(q.field(0).asInteger());
    QStringList chaves =
        clausula_in_titulo.isEmpty() ? QStringList() : clausula_in_titulo.split(QLatin1Char(','));
    if (!chaves.contains(chave))
        chaves << chave;
    clausula_in_titulo = chaves.join(QLatin1Char(','));
    abrePendentes(
        QStringLiteral("   AND SEQUENCIAL_TITULO_RECEBER IN (%1)").arg(clausula_in_titulo));
    edit->clear();
    edit->setFocus();
}

void TF_Recebimento_Titulo::Edit1Exit() {
    insereChave(Edit1, QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), true,
                QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
}

void TF_Recebimento_Titulo::Edit4Exit() {
    if (ComboBox1->itemIndex() == kBarras)
        insereChave(Edit4, QStringLiteral("NUMERO_TITULO_BANCO"), false,
                    QStringLiteral("Título receber inexistente nesta empresa!"));
    else
        insereChave(Edit4, QStringLiteral("NUMERO_TITULO"), true,
                    QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!"));
}

QString TF_Recebimento_Titulo::condicaoPesquisa() const {
    const int c = ComboBox1->itemIndex();
    if (c == kCliente || c == kRepresentante) {
        return QStringLiteral(
                   "   AND %1 = :codigo\n"
                   "   AND (TO_CHAR(DATA_VENCIMENTO, 'MM') = :MES OR :MES = '00')")
            .arg(c == kCliente ? QStringLiteral("CODIGO_CLIENTE")
                               : QStringLiteral("CODIGO_REPRESENTANTE"));
    }
    return QStringLiteral("   AND DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL");
}

void TF_Recebimento_Titulo::b_executaClick() {
    const int c = ComboBox1->itemIndex();
    PageControl1->setActivePage(TabSheet1);
    if (c == kCliente || c == kRepresentante) {
        if (Edit2->text().trimmed().toLongLong() == 0)
            return;
        abrePendentes(condicaoPesquisa());
        return;
    }
    if (DateEdit2->date() < DateEdit1->date()) {
        plat::messageDlg(QStringLiteral("Data Inicial não pode ser maior que Data Final !"),
                         plat::MsgType::Error, plat::Btn::Ok);
        DateEdit1->setDate(QDate());
        DateEdit1->setFocus();
        return;
    }
    abrePendentes(condicaoPesquisa());
}

void TF_Recebimento_Titulo::Reativa_Sql() {
    plat::Query& q = *Q_Titulo_Aberto;
    if (ComboBox1->itemIndex() == kPeriodo) {
        abrePendentes(condicaoPesquisa());
    } else if (!q.sql().text().isEmpty() && !condicao_.isNull()) {
        q.close();
        q.open();
    }
    ajustaDetalhes();
}

void TF_Recebimento_Titulo::Edit2Exit() {
    const qint64 codigo = Edit2->text().trimmed().toLongLong();
    const bool cliente = ComboBox1->itemIndex() != kRepresentante;
    const plat::Value nome = frame::LookupValue(
        cliente ? QStringLiteral("TALDA_FIN.CLIENTE") : QStringLiteral("TALDA_FIN.REPRESENTANTE"),
        QStringLiteral("RAZAO_SOCIAL"),
        cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_REPRESENTANTE"),
        QString(), plat::Value(static_cast<long long>(codigo)));
    Label2->setCaption(nome.isNull() ? QString() : nome.toString());
}

void TF_Recebimento_Titulo::Edit_MesExit() {
    if (!Edit_Mes->isVisible() || !Edit_Mes->isEnabled())
        return;
    bool ok = false;
    const int mes = Edit_Mes->text().trimmed().toInt(&ok);
    if (!ok || mes < 0 || mes > 12)
        Edit_Mes->setText(QStringLiteral("0"));
    b_executaClick();
}

void TF_Recebimento_Titulo::DataBaseEnter() {
    v_data_base = DataBase->date();
}

void TF_Recebimento_Titulo::DataBaseExit() {
    if (DataBase->date() == v_data_base)
        return;
    v_data_base = DataBase->date();
    if (!Q_Titulo_Aberto->sql().text().isEmpty() && !condicao_.isNull()) {
        Q_Titulo_Aberto->paramByName(QStringLiteral("DATA_BASE")).setAsDate(DataBase->date());
        Reativa_Sql();
    }
}

void TF_Recebimento_Titulo::DBLookupComboBox1CloseUp() {
    QWidget* proximo = QApplication::focusWidget();
    if (proximo == DataBase || proximo == DateEdit1 || proximo == DateEdit2)
        return;
    DBLookupComboBox3->setKeyValue(DBLookupComboBox1->keyValue());
}

void TF_Recebimento_Titulo::b_clienteClick() {
    Edit2->setFocus();
    const bool cliente = ComboBox1->itemIndex() != kRepresentante;
    const QString sql =
        cliente ? QStringLiteral(
                      "SELECT C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", "
                      "C.FANTASIA \"Fantasia\" FROM TALDA_FIN.CLIENTE C")
                : QStringLiteral(
                      "SELECT R.RAZAO_SOCIAL \"Razão Social\", R.CODIGO_REPRESENTANTE "
                      "\"Código\", R.NOME_FANTASIA \"Fantasia\" FROM TALDA_FIN.REPRESENTANTE R");
    const plat::Value v = forms::F_PesquisaGlobal2->Open(sql, 2, 1, 1, forms::pgWordSearch);
    if (v.isNull())
        return;
    Edit2->setText(v.toString());
    Edit2Exit();
}

// ------------------------------------------------------------------ settlement type

void TF_Recebimento_Titulo::b_tipobaixaClick() {
    Edit3->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->sql().setText(QStringLiteral(
        "SELECT /*PRG# 2330*/ B.DESCRICAO \"Descrição\", B.CODIGO_TIPO_BAIXA \"Código\",\n"
        "       DECODE(B.TIPO, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento',\n"
        "              'F', 'Desconto Folha', 'D', 'A Vista', 'V', 'Conversão') \"Tipo\"\n"
        "  FROM TALDA_FIN.TIPO_BAIXA B\n"
        " WHERE B.RECEBER = 1 AND B.TIPO IN ('B', 'C', 'V', 'D', 'F', 'N')\n"
        "   AND PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1\n"
        "   AND UPPER(B.DESCRICAO) LIKE :wordsearch\n"
        " ORDER BY B.DESCRICAO"));
    p.ResultField = 2;
    p.WordSearch = true;
    const plat::Value v = p.Open();
    if (v.isNull())
        return;
    Edit3->setText(v.toString());
    Edit3Exit();
}

void TF_Recebimento_Titulo::Edit3Exit() {
    verificaTipo();
}

// The exit check of the type: false when "&Baixar" stays off.
bool TF_Recebimento_Titulo::verificaTipo() {
    const qint64 codigo = Edit3->text().trimmed().toLongLong();
    if (codigo == 0) {
        b_baixar->setEnabled(false);
        return false;
    }
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT /*PRG# 2330*/ B.DESCRICAO, B.TIPO FROM TALDA_FIN.TIPO_BAIXA B\n"
                       " WHERE B.CODIGO_TIPO_BAIXA = :CODIGO AND B.RECEBER = 1\n"
                       "   AND PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1"));
    q.paramByName(QStringLiteral("CODIGO")).setAsInteger(codigo);
    q.open();
    if (q.isEmpty()) {
        Label4->clear();
        v_tipo_baixa.clear();
        b_baixar->setEnabled(false);
        return false;
    }
    Label4->setCaption(q.fieldByName(QStringLiteral("DESCRICAO")).asString());
    v_tipo_baixa = q.fieldByName(QStringLiteral("TIPO")).asString();
    static const QString multiplos = QStringLiteral("BCV");
    static const QString diretos = QStringLiteral("DFN");
    if (v_tipo_baixa.size() == 1 && multiplos.contains(v_tipo_baixa)) {
        // The row the cursor stood on is not chosen by switching the mode.
        if (!DBGrid3->multiSelect()) {
            DBGrid3->setMultiSelect(true);
            DBGrid3->clearSelection();
        }
    } else if (v_tipo_baixa.size() == 1 && diretos.contains(v_tipo_baixa)) {
        DBGrid3->clearSelection();
        DBGrid3->setMultiSelect(false);
    } else {
        plat::messageDlg(
            QStringLiteral("Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa "
                           "'Cheque Pré-Datado', 'Banco', 'Cancelamento', 'Desconto Folha', "
                           "'Conversão' e 'A Vista'."),
            plat::MsgType::Information, plat::Btn::Ok);
        b_baixar->setEnabled(false);
        Edit3->setFocus();
        return false;
    }
    b_baixar->setEnabled(true);
    return true;
}

// ------------------------------------------------------------------ Baixar

ParametrosRecebimento TF_Recebimento_Titulo::leParametros(qint64 empresa) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2330*/ NVL(A1.CONTA, 0) CONTA_A1, NVL(A2.CONTA, 0) CONTA_A2,\n"
        "       NVL(D1.CONTA, 0) CONTA_D1, NVL(D2.CONTA, 0) CONTA_D2,\n"
        "       P.REC_ACRESCIMO1_MULTA, P.REC_ACRESCIMO1_MORA, P.REC_ACRESCIMO2_MULTA,\n"
        "       P.REC_ACRESCIMO2_MORA, P.REC_DESCONTO1_DESCONTO_ATE, P.REC_DESCONTO1_ABATIMENTO,\n"
        "       P.REC_DESCONTO2_DESCONTO_ATE, P.REC_DESCONTO2_ABATIMENTO\n"
        "  FROM TALDA_FIN.PARAMETROS P\n"
        "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL A1 ON A1.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO1\n"
        "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL A2 ON A2.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO2\n"
        "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL D1 ON D1.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO1\n"
        "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL D2 ON D2.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO2\n"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    q.open();
    if (q.isEmpty()) {
        plat::messageDlg(
            QStringLiteral("Atenção! É preciso configurar a tabela de parâmetros financeiros!"),
            plat::MsgType::Warning, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    auto flag = [&q](const char* c) { return inteiro(q.fieldByName(QLatin1String(c))) == 1; };
    ParametrosRecebimento p;
    p.contaAcrescimo1 = inteiro(q.fieldByName(QStringLiteral("CONTA_A1")));
    p.contaAcrescimo2 = inteiro(q.fieldByName(QStringLiteral("CONTA_A2")));
    p.contaDesconto1 = inteiro(q.fieldByName(QStringLiteral("CONTA_D1")));
    p.contaDesconto2 = inteiro(q.fieldByName(QStringLiteral("CONTA_D2")));
    p.acrescimo1Multa = flag("REC_ACRESCIMO1_MULTA");
    p.acrescimo1Mora = flag("REC_ACRESCIMO1_MORA");
    p.acrescimo2Multa = flag("REC_ACRESCIMO2_MULTA");
    p.acrescimo2Mora = flag("REC_ACRESCIMO2_MORA");
    p.desconto1DescontoAte = flag("REC_DESCONTO1_DESCONTO_ATE");
    p.desconto1Abatimento = flag("REC_DESCONTO1_ABATIMENTO");
    p.desconto2DescontoAte = flag("REC_DESCONTO2_DESCONTO_ATE");
    p.desconto2Abatimento = flag("REC_DESCONTO2_ABATIMENTO");
    return p;
}

void TF_Recebimento_Titulo::restauraTrabalho() {
    plat::Query& w = *Q_Recebimento_Titulo;
    w.close();
    w.sql().setText(sql_anterior);
    w.setUpdateObject(&Upd_Recebimento_Titulo);
    w.open();
}

// One work row for the current pending row, valued by the amount rule (all
// zero for the direct kinds of a full return), written at once.
void TF_Recebimento_Titulo::preencheTrabalho(const ParametrosRecebimento& p) {
    plat::Query& t = *Q_Titulo_Aberto;
    plat::Query& w = *Q_Recebimento_Titulo;
    auto campo = [&t](const char* c) -> const plat::Field& {
        return t.fieldByName(QLatin1String(c));
    };
    w.append();
    auto set = [&w](const char* c, const plat::Value& v) {
        w.fieldByName(QLatin1String(c)).setValue(v);
    };
    set("SEQUENCIAL_TITULO_RECEBER", campo("SEQUENCIAL_TITULO_RECEBER").value());
    set("SEQUENCIAL_MOVIMENTO_BANCARIO", plat::Value(1));
    set("SEQUENCIAL_CHEQUE_PRE", plat::Value(1));
    const bool zerado = devolucao_integral && QStringLiteral("DFN").contains(v_tipo_baixa);
    if (zerado) {
        for (const char* c :
             {"VALOR_LIQUIDO", "VALOR_BRUTO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"})
            set(c, plat::Value(plat::Currency()));
        for (const char* c : {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"})
            set(c, plat::Value());
    } else {
        TituloPendente tp;
        tp.valorAberto = moeda(campo("VALOR_ABERTO"));
        tp.valorMulta = moeda(campo("VALOR_MULTA"));
        tp.valorMora = moeda(campo("VALOR_MORA"));
        tp.abatimento = moeda(campo("ABATIMENTO"));
        tp.descontoPercentual = moeda(campo("DESCONTO"));
        if (!campo("DATA_DESCONTO").isNull())
            tp.dataDesconto = campo("DATA_DESCONTO").asDateTime().date();
        tp.diasAtraso = inteiro(campo("DIAS_ATRASO"));
        const ValoresRecebimento v = RegraValores(tp, p, DataBase->date());
        set("VALOR_LIQUIDO", plat::Value(v.liquido));
        set("VALOR_BRUTO", plat::Value(v.bruto));
        set("CONTA_CA1", contaOuNulo(v.contaAcrescimo1));
        set("CONTA_CA2", contaOuNulo(v.contaAcrescimo2));
        set("CONTA_CD1", contaOuNulo(v.contaDesconto1));
        set("CONTA_CD2", contaOuNulo(v.contaDesconto2));
        set("ACRESCIMO1", plat::Value(v.acrescimo1));
        set("ACRESCIMO2", plat::Value(v.acrescimo2));
        set("DESCONTO1", plat::Value(v.desconto1));
        set("DESCONTO2", plat::Value(v.desconto2));
    }
    set("CODIGO_TIPO_BAIXA", plat::Value(Edit3->text().trimmed().toLongLong()));
    set("DATA", plat::Value(QDateTime(DataBase->date(), QTime(0, 0))));
    gravaTrabalho();
}

void TF_Recebimento_Titulo::gravaTrabalho() {
    plat::Query& w = *Q_Recebimento_Titulo;
    try {
        w.post();
        w.applyUpdates();
    } catch (...) {
        w.cancelUpdates();
        throw;
    }
    w.commitUpdates();
}

void TF_Recebimento_Titulo::Q_Recebimento_TituloBeforePost() {
    plat::Query& w = *Q_Recebimento_Titulo;
    static const std::pair<const char*, const char*> contas[] = {{"CONTA_CA1", "CONTA_ACRESCIMO1"},
                                                                 {"CONTA_CA2", "CONTA_ACRESCIMO2"},
                                                                 {"CONTA_CD1", "CONTA_DESCONTO1"},
                                                                 {"CONTA_CD2", "CONTA_DESCONTO2"}};
    const qint64 empresa = empresaReferencia();
    for (const auto& [codigo, chave] : contas) {
        const plat::Field& c = w.fieldByName(QLatin1String(codigo));
        plat::Value encontrada;
        if (!c.isNull() && c.asInteger() != 0) {
            plat::Query q;
            q.sql().setText(QStringLiteral(
                "SELECT /*PRG# 2330*/ C.CODIGO_CONTA_CONTABIL FROM TALDA_FIS.CONTA_CONTABIL C\n"
                " WHERE C.CONTA = :CONTA\n"
                "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN\n"
                "        (SELECT F.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL F\n"
                "          WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                " ORDER BY C.CODIGO_EMPRESA LIMIT 1"));
            q.paramByName(QStringLiteral("CONTA")).setAsInteger(c.asInteger());
            q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
            q.open();
            if (!q.isEmpty())
                encontrada = q.field(0).value();
        }
        w.fieldByName(QLatin1String(chave)).setValue(encontrada);
    }
}

void TF_Recebimento_Titulo::b_baixarClick() {
    plat::Query& t = *Q_Titulo_Aberto;
    if (Edit3->text().trimmed().toLongLong() == 0) {
        plat::messageDlg(QStringLiteral("Tipo de baixa inválida !"), plat::MsgType::Information,
                         plat::Btn::Ok);
        b_baixar->setEnabled(false);
        Edit3->setFocus();
        return;
    }
    if (!verificaTipo())
        return;
    if (!t.active() || t.isEmpty())
        return;
    {
        plat::Query limpa;
        limpa.sql().setText(QStringLiteral("DELETE FROM WORK_RECEBIMENTO"));
        limpa.execSql();
    }

    // The titles of this settlement, in list order: the selected rows, and the
    // current row when nothing is selected, when the kind settles one title,
    // or when the titles were gathered one by one.
    const bool multiplo = QStringLiteral("BCV").contains(v_tipo_baixa);
    const int atual = t.recNo() - 1;
    std::set<int> linhas;
    if (multiplo)
        for (int r : DBGrid3->selectedRows())
            linhas.insert(r);
    const int c = ComboBox1->itemIndex();
    if (!multiplo || linhas.empty() || c == kChave || c == kNumero || c == kBarras)
        linhas.insert(atual);

    const int colunaChave = t.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    frame::ClearInList(1);
    for (int r : linhas)
        frame::AddToInList(1, t.valueAt(r, colunaChave));

    // Every title of the settlement must allow the type.
    {
        plat::Query q;
        q.sql().setText(QStringLiteral(
            "SELECT /*PRG# 2330*/ T.NUMERO_TITULO FROM TALDA_FIN.TITULO_RECEBER T\n"
            "  JOIN TALDA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA P\n"
            "    ON P.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND P.CODIGO_TIPO_BAIXA = :TIPO\n"
            " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT C.NUMERO FROM TALDA.CLAUSULA_IN C "
            "WHERE C.CHAVE = 1)\n"
            " ORDER BY T.NUMERO_TITULO"));
        q.paramByName(QStringLiteral("TIPO")).setAsInteger(Edit3->text().trimmed().toLongLong());
        q.open();
        if (!q.isEmpty()) {
            QStringList numeros;
            for (q.first(); !q.eof(); q.next())
                numeros << q.field(0).asString();
            plat::messageDlg(QStringLiteral("O tipo de baixa selecionado não é permitido para a "
                                            "espécie de cobrança do(s) título(s): ") +
                                 numeros.join(QStringLiteral(", ")) + QStringLiteral("!"),
                             plat::MsgType::Information, plat::Btn::Ok);
            return;
        }
    }
    t.setRecNo(atual + 1);
    const ParametrosRecebimento p = leParametros(empresaReferencia());

    if (!multiplo) {
        liquidacaoDireta(p);
        return;
    }

    Q_Cheque_Pre->close();
    Q_Cheque_Pre->sql().setText(sql_anterior_cheque);
    restauraTrabalho();
    plat::Currency total;
    QStringList chaves;
    for (int r : linhas) {
        t.setRecNo(r + 1);
        preencheTrabalho(p);
        total += ValorLiquido(ValoresDoTrabalho(*Q_Recebimento_Titulo));
        chaves << QString::number(
            t.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asInteger());
    }
    t.first();
    DBGrid3->clearSelection();
    plat::Query& w = *Q_Recebimento_Titulo;
    w.close();
    w.sql().setText(sql_anterior + QStringLiteral("\n   AND W.SEQUENCIAL_MOVIMENTO_BANCARIO = 1\n"
                                                  "   AND W.SEQUENCIAL_TITULO_RECEBER IN (%1)")
                                       .arg(chaves.join(QLatin1Char(','))));
    w.open();

    if (v_tipo_baixa == QLatin1String("B"))
        recebimentoBanco(total);
    else if (v_tipo_baixa == QLatin1String("V"))
        recebimentoConversao();
    else
        recebimentoCheque();

    w.close();
    w.sql().setText(sql_anterior);
    Reativa_Sql();
}

void TF_Recebimento_Titulo::recebimentoBanco(plat::Currency total) {
    plat::Query& w = *Q_Recebimento_Titulo;
    auto* banco = plat::Form::create<TF_Recebimento_Titulo_Banco>();
    F_Recebimento_Titulo_Banco = banco;
    try {
        banco->DateEdit1->setDate(DataBase->date());
        banco->Label9->setCaption(
            plat::fmt::formatFloat(QStringLiteral("#,###,###,##0.00"), total));
        w.first();
        banco->Edit7->setText(w.recordCount() < 2
                                  ? w.fieldByName(QStringLiteral("NUMERO_TITULO")).asString()
                                  : QStringLiteral("DIVERSOS"));
        plat::Query e;
        e.sql().setText(
            QStringLiteral("SELECT /*PRG# 2330*/ E.CODIGO_HISTORICO_RECEBIMENTO, I.DESCRICAO\n"
                           "  FROM TALDA_FIS.EMPRESA E\n"
                           "  LEFT JOIN TALDA_FIN.INDICE I ON I.CODIGO_INDICE = E.CODIGO_INDICE\n"
                           " WHERE E.CODIGO_EMPRESA = :EMPRESA"));
        e.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresaReferencia());
        e.open();
        banco->Edit5->setText(e.isEmpty() ? QString() : e.field(0).asString());
        banco->Edit5Exit(false);
        banco->Label14->setCaption(e.isEmpty() ? QString() : e.field(1).asString());
        Q_Movimento->close();
        Q_Movimento->paramByName(QStringLiteral("sequencial_movimento_bancario"))
            .setValue(plat::Value());
        Q_Movimento->open();
        banco->operacao = QStringLiteral("N");
        banco->showModal();
    } catch (...) {
        banco->release();
        throw;
    }
    banco->release();
}

void TF_Recebimento_Titulo::recebimentoCheque() {
    // Only the cheques entered from now on are listed.
    const qint64 ultima = frame::NextSequenceValue(QStringLiteral("TALDA_FIN.sq_cheque_pre"));
    plat::Query& c = *Q_Cheque_Pre;
    c.close();
    c.paramByName(QStringLiteral("ultima_sequence")).setAsInteger(ultima);
    c.paramByName(QStringLiteral("DATA")).setAsDateTime(QDateTime(DataBase->date(), QTime(0, 0)));
    c.open();
    auto* tela = plat::Form::create<TF_Recebimento_Titulo_Cheque>();
    F_Recebimento_Titulo_Cheque = tela;
    try {
        tela->operacao_cheque = QStringLiteral("N");
        tela->showModal();
    } catch (...) {
        tela->release();
        throw;
    }
    tela->release();
}

void TF_Recebimento_Titulo::recebimentoConversao() {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2330*/ COUNT(DISTINCT T.CODIGO_CLIENTE) FROM WORK_RECEBIMENTO W\n"
        "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
        "W.SEQUENCIAL_TITULO_RECEBER"));
    q.open();
    if (q.field(0).asInteger() > 1) {
        plat::messageDlg(QStringLiteral("ATENÇÃO: Os titulos devem ser do mesmo cliente !"),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    auto* tela = plat::Form::create<TF_Recebimento_Titulo_Conversao>();
    F_Recebimento_Titulo_Conversao = tela;
    try {
        tela->Q_Titulo_Destino->close();
        tela->Q_Titulo_Destino->open();
        tela->showModal();
    } catch (...) {
        tela->release();
        throw;
    }
    tela->release();
}

void TF_Recebimento_Titulo::liquidacaoDireta(const ParametrosRecebimento& p) {
    plat::Query& t = *Q_Titulo_Aberto;
    plat::Query& w = *Q_Recebimento_Titulo;
    restauraTrabalho();
    preencheTrabalho(p);
    const qint64 chave = t.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asInteger();
    w.close();
    w.sql().setText(sql_anterior +
                    QStringLiteral("\n   AND W.SEQUENCIAL_TITULO_RECEBER = %1").arg(chave));
    w.open();

    auto* dialogo = plat::Form::create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
    F_Recebimento_Titulo_Banco_Detalhe = dialogo;
    int tag = 0;
    try {
        dialogo->habilitaData();
        dialogo->AlteraRegistro(w);
        tag = dialogo->Tag;
    } catch (...) {
        dialogo->release();
        throw;
    }
    dialogo->release();

    // Settled or refused, the pending list shows what is open now.
    auto encerra = [this, &w] {
        w.close();
        w.sql().setText(sql_anterior);
        Reativa_Sql();
    };
    try {
        if (tag == 1 && !w.isEmpty())
            gravaLiquidacaoDireta();
    } catch (...) {
        encerra();
        throw;
    }
    encerra();
}

// The settlement row of the work row, in a short transaction of its own (in a
// goods return, under a savepoint of the return's): the title is locked and
// what is open of it read again before the row goes in, so a title another
// clerk settled meanwhile is refused and nothing is written.
void TF_Recebimento_Titulo::gravaLiquidacaoDireta() {
    plat::Query& w = *Q_Recebimento_Titulo;
    TransacaoLiquidacao acao("liquidacao_direta");
    acao.executa([&] {
        TravaTitulos(acao.banco(),
                     {{inteiro(w.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))),
                       moeda(w.fieldByName(QStringLiteral("VALOR_BRUTO")))}});
        plat::Query ins;
        ins.sql().setText(QStringLiteral(
            "INSERT INTO TALDA_FIN.RECEBIMENTO_FATURA /*PRG# 2330*/\n"
            "  (SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO,\n"
            "   VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA,\n"
            "   CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO)\n"
            "VALUES (:SEQUENCIAL_TITULO_RECEBER, :CONTA_ACRESCIMO1, :CODIGO_TIPO_BAIXA, "
            ":VALOR_BRUTO,\n"
            "   :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA,\n"
            "   :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2, :OBSERVACAO)"));
        for (const char* c : {"SEQUENCIAL_TITULO_RECEBER", "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA",
                              "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"})
            ins.paramByName(QLatin1String(c))
                .setAsInteger(inteiro(w.fieldByName(QLatin1String(c))));
        for (const char* c : {"VALOR_BRUTO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"})
            ins.paramByName(QLatin1String(c)).setAsCurrency(moeda(w.fieldByName(QLatin1String(c))));
        ins.paramByName(QStringLiteral("VALOR_LIQUIDO"))
            .setAsCurrency(ValorLiquido(ValoresDoTrabalho(w)));
        ins.paramByName(QStringLiteral("DATA"))
            .setAsDateTime(w.fieldByName(QStringLiteral("DATA")).asDateTime());
        ins.paramByName(QStringLiteral("OBSERVACAO"))
            .setAsString(w.fieldByName(QStringLiteral("OBSERVACAO")).asString());
        ins.execSql();
    });
}

// ------------------------------------------------------------------ details

void TF_Recebimento_Titulo::b_detalhesClick() {
    plat::Query& t = *Q_Titulo_Aberto;
    if (!t.active() || t.isEmpty())
        return;
    auto* lista = plat::Form::create<receivables::TF_Titulo_Receber_Novo>(this);
    receivables::F_Titulo_Receber_Novo = lista;
    try {
        plat::Query& q = *lista->Q_Titulo_Receber;
        q.close();
        q.paramByName(QStringLiteral("EMPRESA"))
            .setAsInteger(inteiro(t.fieldByName(QStringLiteral("CODIGO_EMPRESA"))));
        q.paramByName(QStringLiteral("ABERTO")).setAsString(QStringLiteral("S"));
        q.paramByName(QStringLiteral("LIQUIDADO")).setAsString(QStringLiteral("S"));
        q.paramByName(QStringLiteral("VENCIDO")).setAsString(QStringLiteral("S"));
        q.paramByName(QStringLiteral("CHAVE"))
            .setAsInteger(inteiro(t.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))));
        q.open();
        receivables::TF_Titulo_Receber_Novo_Detalhe* d = lista->detalhe();
        frame::SetControlsEnabled(d, false);
        d->B_Sair->setEnabled(true);
        d->Novo1->setVisible(false);
        d->Novo1->setShortCut(QString());
        d->Grava1->setVisible(false);
        d->Grava1->setShortCut(QString());
        d->showModal();
    } catch (...) {
        lista->release();
        throw;
    }
    lista->release();
}

// ------------------------------------------------------------------ cheques

void TF_Recebimento_Titulo::Q_Cheque_PreBeforeInsert() {
    v_total_cheques_inserido = Q_Cheque_Pre->active() ? Q_Cheque_Pre->recordCount() : 0;
}

void TF_Recebimento_Titulo::Q_Cheque_PreAfterInsert() {
    plat::Query& c = *Q_Cheque_Pre;
    auto set = [&c](const char* n, const plat::Value& v) {
        if (plat::Field* f = c.findField(QLatin1String(n)))
            f->setValue(v);
    };
    const qint64 empresa = empresaReferencia();
    set("TIPO_PESSOA", plat::Value(QStringLiteral("F")));
    set("CODIGO_EMPRESA", plat::Value(static_cast<long long>(empresa)));
    set("CODIGO_EMPRESA_LOCAL", plat::Value(static_cast<long long>(empresa)));
    set("NUMERO_COBRANCA", plat::Value(0));
    set("DATA", plat::Value(QDateTime(DataBase->date(), QTime(0, 0))));
    set("SEQUENCIAL_CHEQUE_PRE", plat::Value(static_cast<long long>(frame::NextSequenceValue(
                                     QStringLiteral("talda_fin.sq_cheque_pre")))));
    if (Q_Recebimento_Titulo->active() && !Q_Recebimento_Titulo->isEmpty())
        set("CODIGO_REPRESENTANTE",
            Q_Recebimento_Titulo->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).value());
    if (F_Recebimento_Titulo_Cheque) {
        const plat::Value conta = frame::LookupValue(
            QStringLiteral("TALDA_FIN.CONTA_CORRENTE"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
            QStringLiteral("NUMERO_CONTA"), QString(),
            plat::Value(F_Recebimento_Titulo_Cheque->Edit3->text().trimmed()));
        if (conta.isNull()) {
            plat::messageDlg(QStringLiteral("Número de Conta Corrente Inválido !"),
                             plat::MsgType::Error, plat::Btn::Ok);
            if (F_Recebimento_Titulo_Cheque->Edit3->isEnabled())
                F_Recebimento_Titulo_Cheque->Edit3->setFocus();
            c.cancel();
            c.cancelUpdates();
            throw plat::SilentAbort();
        }
        set("SEQUENCIAL_CONTA_CORRENTE", conta);
    }
    const plat::Value especie = frame::LookupValue(
        QStringLiteral("TALDA_FIN.PARAMETROS"), QStringLiteral("SEQUENCIAL_ESPECIE_CHEQUE"),
        QStringLiteral("CODIGO_EMPRESA"), QString(), plat::Value(static_cast<long long>(empresa)));
    if (!especie.isNull()) {
        set("CODIGO_ESPECIE",
            frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_TITULO"),
                               QStringLiteral("CODIGO_ESPECIE"),
                               QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QString(), especie));
        set("DESCRICAO_ESPECIE",
            frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_TITULO"),
                               QStringLiteral("DESCRICAO"),
                               QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QString(), especie));
    }
}

void TF_Recebimento_Titulo::Q_Cheque_PreBeforePost() {
    plat::Query& c = *Q_Cheque_Pre;
    plat::Query a;
    a.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2330*/ A.SEQUENCIAL_AGENCIA FROM TALDA_FIN.AGENCIA A "
        "WHERE A.CODIGO_AGENCIA = :CODIGO_AGENCIA AND A.CODIGO_BANCO = :CODIGO_BANCO LIMIT 1"));
    a.paramByName(QStringLiteral("CODIGO_AGENCIA"))
        .setAsString(c.fieldByName(QStringLiteral("CODIGO_AGENCIA")).asString());
    a.paramByName(QStringLiteral("CODIGO_BANCO"))
        .setAsInteger(inteiro(c.fieldByName(QStringLiteral("CODIGO_BANCO"))));
    a.open();
    c.fieldByName(QStringLiteral("SEQUENCIAL_AGENCIA"))
        .setValue(a.isEmpty() ? plat::Value() : a.field(0).value());
    plat::Query e;
    e.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2330*/ E.SEQUENCIAL_ESPECIE_TITULO FROM TALDA_FIN.ESPECIE_TITULO E "
        "WHERE E.CODIGO_ESPECIE = :CODIGO_ESPECIE"));
    e.paramByName(QStringLiteral("CODIGO_ESPECIE"))
        .setAsString(c.fieldByName(QStringLiteral("CODIGO_ESPECIE")).asString());
    e.open();
    c.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
        .setValue(e.isEmpty() ? plat::Value() : e.field(0).value());
}

// ------------------------------------------------------------------ settled settlements

namespace {

// One branch per source; each keeps receiving types the user may use, the
// titles of the company and local company, and the period.
const char* const kCondicaoLiquidados =
    "   AND B.RECEBER = 1 AND PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1\n"
    "   AND (T.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0) AND T.CODIGO_EMPRESA_LOCAL = :LOCAL\n";

QString textoLiquidados() {
    const QString c = QString::fromUtf8(kCondicaoLiquidados);
    return QStringLiteral(
               "SELECT /*PRG# 2330*/ X.*, SUM(X.VALOR) OVER () VALOR_TOTAL,\n"
               "       COUNT(*) OVER () QUANTIDADE_TOTAL\n"
               "  FROM (\n"
               "SELECT DISTINCT R.DATA, CAST('T I T' AS varchar(20)) ESPECIE,\n"
               "       CAST(T.NUMERO_TITULO AS varchar(30)) DOCUMENTO, R.VALOR_LIQUIDO VALOR,\n"
               "       R.ID_RECEBIMENTO_FATURA SEQUENCIAL_RECEBIMENTO_FATURA,\n"
               "       T.SEQUENCIAL_TITULO_RECEBER TITULO, 0 MOVIMENTO_BANCARIO, 0 CHEQUE_PRE,\n"
               "       CAST(B.DESCRICAO AS varchar(60)) DESCRICAO_HISTORICO, B.CODIGO_TIPO_BAIXA\n"
               "  FROM TALDA_FIN.RECEBIMENTO_FATURA R\n"
               "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
               "R.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN TALDA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
               " WHERE B.TIPO <> 'V' AND R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\n%1"
               "UNION ALL\n"
               "SELECT DISTINCT DATE_TRUNC('day', M.DATA), CAST(M.CODIGO_ESPECIE_MOVIMENTO AS "
               "varchar(20)),\n"
               "       CAST(M.DOCUMENTO AS varchar(30)), M.VALOR, 0, 0, "
               "M.SEQUENCIAL_MOVIMENTO_BANCARIO, "
               "0,\n"
               "       CAST(H.DESCRICAO AS varchar(60)), B.CODIGO_TIPO_BAIXA\n"
               "  FROM TALDA_FIN.RECEBIMENTO_TITULO R\n"
               "  JOIN TALDA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = "
               "R.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
               "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
               "R.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN TALDA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
               "  LEFT JOIN TALDA_FIN.HISTORICO_BANCARIO H ON H.CODIGO_HISTORICO_BANCARIO = "
               "M.CODIGO_HISTORICO\n"
               " WHERE R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL AND T.VALOR_RECEBIDO IS NOT "
               "NULL\n%1"
               "UNION ALL\n"
               "SELECT DISTINCT DATE_TRUNC('day', C.DATA), CAST('P R E' AS varchar(20)),\n"
               "       CAST(C.NUMERO_CHEQUE AS varchar(30)), C.VALOR, 0, 0, 0, "
               "C.SEQUENCIAL_CHEQUE_PRE,\n"
               "       CAST(B.DESCRICAO AS varchar(60)), B.CODIGO_TIPO_BAIXA\n"
               "  FROM TALDA_FIN.RECEBIMENTO_TITULO_CHEQUE R\n"
               "  JOIN TALDA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = "
               "R.ID_RECEBIMENTO_TITULO_CHEQUE\n"
               "  JOIN TALDA_FIN.CHEQUE_PRE C ON C.SEQUENCIAL_CHEQUE_PRE = "
               "L.SEQUENCIAL_CHEQUE_PRE\n"
               "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
               "R.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN TALDA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
               " WHERE R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL AND T.VALOR_RECEBIDO IS NOT "
               "NULL\n%1"
               "UNION ALL\n"
               "SELECT DISTINCT V.DATA, CAST('CONV.' AS varchar(20)),\n"
               "       CAST(V.SEQUENCIAL_CONVERSAO AS varchar(30)),\n"
               "       (SELECT SUM(D.VALOR) FROM TALDA_FIN.ITEM_CONVERSAO_RECEBER ID\n"
               "          JOIN TALDA_FIN.TITULO_RECEBER D ON D.SEQUENCIAL_TITULO_RECEBER = "
               "ID.SEQUENCIAL_TITULO_DESTINO\n"
               "         WHERE ID.SEQUENCIAL_CONVERSAO = V.SEQUENCIAL_CONVERSAO),\n"
               "       V.SEQUENCIAL_CONVERSAO, 0, 0, 0, CAST('CONVERSÃO DE TÍTULOS' AS "
               "varchar(60)),\n"
               "       B.CODIGO_TIPO_BAIXA\n"
               "  FROM TALDA_FIN.CONVERSAO_TITULO_RECEBER V\n"
               "  JOIN TALDA_FIN.ITEM_CONVERSAO_RECEBER I ON I.SEQUENCIAL_CONVERSAO = "
               "V.SEQUENCIAL_CONVERSAO\n"
               "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
               "I.SEQUENCIAL_TITULO_ORIGEM\n"
               "  JOIN TALDA_FIN.RECEBIMENTO_FATURA R ON R.SEQUENCIAL_TITULO_RECEBER = "
               "T.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN TALDA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
               " WHERE B.TIPO = 'V' AND V.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\n%1"
               ") X\n"
               " WHERE (X.CODIGO_TIPO_BAIXA = :TIPO_BAIXA OR :TIPO_BAIXA = 0)\n"
               " ORDER BY X.DATA")
        .arg(c);
}

// The titles of one settlement, from its settlement table R.
QString textoDetalhe(const QString& tabela, const QString& chave, const QString& condicao) {
    return QStringLiteral(
               "SELECT /*PRG# 2330*/ E.CODIGO_ESPECIE, T.NUMERO_TITULO, "
               "T.SEQUENCIAL_TITULO_RECEBER,\n"
               "       T.CODIGO_CLIENTE,\n"
               "       SUBSTR(TALDA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, "
               "40) DESCRICAO,\n"
               "       R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS,\n"
               "       NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS, R.VALOR_LIQUIDO, %2\n"
               "  FROM %1 R\n"
               "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
               "R.SEQUENCIAL_TITULO_RECEBER\n"
               "  LEFT JOIN TALDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
               "T.SEQUENCIAL_ESPECIE_TITULO\n"
               " WHERE %3\n"
               " ORDER BY E.CODIGO_ESPECIE, T.NUMERO_TITULO")
        .arg(tabela, chave, condicao);
}

// The work query's columns over a settlement row, for correcting its accounts.
QString textoCorrecao(const QString& tabela, const QString& colunasChave, const QString& condicao) {
    return QStringLiteral(
               "SELECT /*PRG# 2330*/ %2, W.SEQUENCIAL_TITULO_RECEBER, W.CONTA_ACRESCIMO1,\n"
               "       W.CODIGO_TIPO_BAIXA, W.VALOR_BRUTO, W.VALOR_LIQUIDO, W.ACRESCIMO1, "
               "W.ACRESCIMO2,\n"
               "       W.DESCONTO1, W.DESCONTO2, W.DATA, W.CONTA_ACRESCIMO2, W.CONTA_DESCONTO1,\n"
               "       W.CONTA_DESCONTO2, W.OBSERVACAO, T.CODIGO_CLIENTE, T.CODIGO_EMPENHO,\n"
               "       T.CODIGO_EMPRESA, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.DATA_DESCONTO, "
               "T.DESCONTO,\n"
               "       T.VALOR, T.CODIGO_REPRESENTANTE, E.CODIGO_ESPECIE,\n"
               "       CA1.CONTA CONTA_CA1, CA2.CONTA CONTA_CA2, CD1.CONTA CONTA_CD1, CD2.CONTA "
               "CONTA_CD2,\n"
               "       PKG_TITULO_RECEBER.VALOR_ABERTO(W.SEQUENCIAL_TITULO_RECEBER) "
               "VALOR_ABERTO,\n"
               "       NVL(W.ACRESCIMO1 + W.ACRESCIMO2, 0) ACRESCIMOS,\n"
               "       NVL(W.DESCONTO1 + W.DESCONTO2, 0) DESCONTOS\n"
               "  FROM %1 W\n"
               "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
               "W.SEQUENCIAL_TITULO_RECEBER\n"
               "  LEFT JOIN TALDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
               "T.SEQUENCIAL_ESPECIE_TITULO\n"
               "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CA1 ON CA1.CODIGO_CONTA_CONTABIL = "
               "W.CONTA_ACRESCIMO1\n"
               "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CA2 ON CA2.CODIGO_CONTA_CONTABIL = "
               "W.CONTA_ACRESCIMO2\n"
               "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CD1 ON CD1.CODIGO_CONTA_CONTABIL = "
               "W.CONTA_DESCONTO1\n"
               "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CD2 ON CD2.CODIGO_CONTA_CONTABIL = "
               "W.CONTA_DESCONTO2\n"
               " WHERE %3")
        .arg(tabela, colunasChave, condicao);
}

QString modificaContas(const QString& tabela, const QString& onde) {
    return QStringLiteral(
               "UPDATE %1 SET CONTA_ACRESCIMO1 = :CONTA_ACRESCIMO1, CONTA_ACRESCIMO2 = "
               ":CONTA_ACRESCIMO2,\n"
               "       CONTA_DESCONTO1 = :CONTA_DESCONTO1, CONTA_DESCONTO2 = :CONTA_DESCONTO2\n"
               " WHERE %2")
        .arg(tabela, onde);
}

// SQLSTATE restrict_violation: what an undo rests on is in use.
const char* const kDesfazerRecusado = "23001";

// A server function run for its effect on the rows of one key.
void chamaLiquidado(const QString& texto, const plat::Value& chave) {
    plat::Query q;
    q.sql().setText(texto);
    q.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    q.open();
    q.close();
}

void executaLiquidado(const QString& texto, const char* parametro, const plat::Value& valor) {
    plat::Query q;
    q.sql().setText(texto);
    q.paramByName(QLatin1String(parametro)).setValue(valor);
    q.execSql();
}

}  // namespace

void TF_Recebimento_Titulo::criaLiquidados() {
    Q_Baixa = consultaNomeada(QStringLiteral("Q_Baixa"), textoLiquidados());
    Q_Baixa->afterOpen = [this](plat::DataSet& ds) {
        for (const char* c : {"VALOR", "VALOR_TOTAL"})
            ds.fieldByName(QLatin1String(c)).setDisplayFormat(kFormatoValorRecebimento);
        const bool linhas = !ds.isEmpty();
        b_cancelar->setEnabled(linhas && permite_cancelar == 1);
        b_modifica->setEnabled(linhas);
        if (!linhas) {
            for (plat::Query* q :
                 {Q_Recebimento_Fatura.get(), Q_Recebimento.get(),
                  Q_Recebimento_Titulo_Cheque.get(), Q_Recebimento_Conversao.get()})
                q->close();
            SpeedButton2->setEnabled(false);
            B_Imprime->setVisible(false);
        }
    };
    Q_Baixa->afterScroll = [this](plat::DataSet&) { Q_BaixaAfterScroll(); };
    DS_Baixa = std::make_unique<plat::DataSource>(Q_Baixa.get());
    auto detalhe = [](const char* nome, const QString& texto) {
        auto q = consultaNomeada(QLatin1String(nome), texto);
        q->afterOpen = [](plat::DataSet& ds) {
            for (const char* c : {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
                ds.fieldByName(QLatin1String(c)).setDisplayFormat(QStringLiteral(",0.00"));
        };
        return q;
    };
    Q_Recebimento_Fatura = detalhe(
        "Q_Recebimento_Fatura",
        textoDetalhe(QStringLiteral("TALDA_FIN.RECEBIMENTO_FATURA"),
                     QStringLiteral("R.ID_RECEBIMENTO_FATURA SEQUENCIAL_RECEBIMENTO_FATURA"),
                     QStringLiteral("R.ID_RECEBIMENTO_FATURA = :SEQUENCIAL_RECEBIMENTO_FATURA")));
    Q_Recebimento = detalhe(
        "Q_Recebimento",
        textoDetalhe(QStringLiteral("TALDA_FIN.RECEBIMENTO_TITULO"),
                     QStringLiteral("R.SEQUENCIAL_MOVIMENTO_BANCARIO"),
                     QStringLiteral("R.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO_BANCARIO")));
    Q_Recebimento_Titulo_Cheque =
        detalhe("Q_Recebimento_Titulo_Cheque",
                textoDetalhe(QStringLiteral("TALDA_FIN.RECEBIMENTO_TITULO_CHEQUE"),
                             QStringLiteral("R.ID_RECEBIMENTO_TITULO_CHEQUE"),
                             QStringLiteral("R.ID_RECEBIMENTO_TITULO_CHEQUE IN (SELECT "
                                            "L.ID_RECEBIMENTO_TITULO_CHEQUE FROM "
                                            "TALDA_FIN.LINK_RECEBIMENTO_CHEQUE L WHERE "
                                            "L.SEQUENCIAL_CHEQUE_PRE = :CHEQUE_PRE)")));
    Q_Recebimento_Conversao = detalhe(
        "Q_Recebimento_Conversao",
        textoDetalhe(QStringLiteral("TALDA_FIN.RECEBIMENTO_FATURA"),
                     QStringLiteral("R.ID_RECEBIMENTO_FATURA SEQUENCIAL_RECEBIMENTO_FATURA"),
                     QStringLiteral("R.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO AND "
                                    "R.SEQUENCIAL_TITULO_RECEBER IN (SELECT "
                                    "I.SEQUENCIAL_TITULO_ORIGEM FROM "
                                    "TALDA_FIN.ITEM_CONVERSAO_RECEBER I WHERE "
                                    "I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO)")));
    DS_Detalhe = std::make_unique<plat::DataSource>(Q_Recebimento_Fatura.get());
    Q_Tipo_Baixa = consultaNomeada(
        QStringLiteral("Q_Tipo_Baixa"),
        QStringLiteral("SELECT /*PRG# 2330*/ CAST(0 AS numeric) CODIGO_TIPO_BAIXA, "
                       "CAST('<Todos>' AS varchar(60)) DESCRICAO FROM DUAL\n"
                       "UNION ALL\n"
                       "SELECT B.CODIGO_TIPO_BAIXA, CAST(B.DESCRICAO AS varchar(60)) FROM "
                       "TALDA_FIN.TIPO_BAIXA B\n"
                       " WHERE B.TIPO IN ('C', 'B', 'N', 'D', 'F', 'V') AND B.RECEBER = 1\n"
                       "   AND PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1\n"
                       " ORDER BY 1"));
    DS_Tipo_Baixa = std::make_unique<plat::DataSource>(Q_Tipo_Baixa.get());

    Upd_Recebimento_Fatura.modifySql().setText(modificaContas(
        QStringLiteral("TALDA_FIN.RECEBIMENTO_FATURA"),
        QStringLiteral("ID_RECEBIMENTO_FATURA = :OLD_SEQUENCIAL_RECEBIMENTO_FATURA")));
    Upd_Recebimento.modifySql().setText(modificaContas(
        QStringLiteral("TALDA_FIN.RECEBIMENTO_TITULO"),
        QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO AND "
                       "SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER")));
    Upd_Recebimento_Cheque.modifySql().setText(modificaContas(
        QStringLiteral("TALDA_FIN.RECEBIMENTO_TITULO_CHEQUE"),
        QStringLiteral("ID_RECEBIMENTO_TITULO_CHEQUE = :OLD_ID_RECEBIMENTO_TITULO_CHEQUE")));

    auto* lt = new QVBoxLayout(TabSheet2);
    auto* filtro = new QHBoxLayout();
    filtro->addWidget(
        new plat::Label(QStringLiteral("Label8"), QStringLiteral("Período"), TabSheet2));
    DateEdit3 = new plat::DateEdit(QStringLiteral("DateEdit3"), TabSheet2);
    DateEdit4 = new plat::DateEdit(QStringLiteral("DateEdit4"), TabSheet2);
    filtro->addWidget(DateEdit3);
    filtro->addWidget(DateEdit4);
    filtro->addWidget(
        new plat::Label(QStringLiteral("Label9"), QStringLiteral("Tipo Baixa"), TabSheet2));
    DBLookupComboBox2 = new plat::DBLookupCombo(QStringLiteral("DBLookupComboBox2"), TabSheet2);
    DBLookupComboBox2->setListSource(DS_Tipo_Baixa.get(), QStringLiteral("CODIGO_TIPO_BAIXA"),
                                     QStringLiteral("DESCRICAO"));
    filtro->addWidget(DBLookupComboBox2, 1);
    SpeedButton1 =
        new plat::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Executa"), TabSheet2);
    SpeedButton1->setHint(QStringLiteral("Executa Consulta"));
    filtro->addWidget(SpeedButton1);
    lt->addLayout(filtro);

    auto* movimento =
        new plat::GroupBox(QStringLiteral("GroupBox2"), QStringLiteral("Movimento"), TabSheet2);
    auto* lm = new QVBoxLayout(movimento);
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), movimento);
    DBGrid1->setColumns({{QStringLiteral("DATA"), QStringLiteral("Data"), 80},
                         {QStringLiteral("CODIGO_TIPO_BAIXA"), QStringLiteral("Tipo"), 50},
                         {QStringLiteral("ESPECIE"), QStringLiteral("Esp."), 50},
                         {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 100},
                         {QStringLiteral("DESCRICAO_HISTORICO"), QStringLiteral("Histórico"), 220},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 100}});
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(DS_Baixa.get());
    lm->addWidget(DBGrid1);
    auto* totais = new QHBoxLayout();
    b_cancelar =
        new plat::SpeedButton(QStringLiteral("b_cancelar"), QStringLiteral("C&ancelar"), movimento);
    B_Imprime =
        new plat::SpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("Im&prime"), movimento);
    B_Imprime->setHint(QStringLiteral("Imprime os titulos"));
    totais->addWidget(b_cancelar);
    totais->addWidget(B_Imprime);
    totais->addStretch();
    totais->addWidget(new plat::Label(QString(), QStringLiteral("Quantidade"), movimento));
    DBTextQuantidade = new plat::DBText(QStringLiteral("DBTextQuantidade"), movimento);
    DBTextQuantidade->setDataField(DS_Baixa.get(), QStringLiteral("QUANTIDADE_TOTAL"));
    totais->addWidget(DBTextQuantidade);
    totais->addWidget(new plat::Label(QString(), QStringLiteral("Valor Total"), movimento));
    DBTextValorTotal = new plat::DBText(QStringLiteral("DBTextValorTotal"), movimento);
    DBTextValorTotal->setDataField(DS_Baixa.get(), QStringLiteral("VALOR_TOTAL"));
    totais->addWidget(DBTextValorTotal);
    lm->addLayout(totais);
    lt->addWidget(movimento, 1);

    auto* detalhes = new plat::GroupBox(QStringLiteral("GroupBox3"),
                                        QStringLiteral("Detalhes do Movimento"), TabSheet2);
    auto* ld = new QVBoxLayout(detalhes);
    DBGrid2 = new plat::DBGrid(QStringLiteral("DBGrid2"), detalhes);
    DBGrid2->setColumns({{QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 50},
                         {QStringLiteral("NUMERO_TITULO"), QStringLiteral("Título"), 90},
                         {QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 60},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Sacado"), 220},
                         {QStringLiteral("VALOR_BRUTO"), QStringLiteral("Bruto"), 80},
                         {QStringLiteral("ACRESCIMOS"), QStringLiteral("Acrésc."), 70},
                         {QStringLiteral("DESCONTOS"), QStringLiteral("Desc."), 70},
                         {QStringLiteral("VALOR_LIQUIDO"), QStringLiteral("Líquido"), 80}});
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(DS_Detalhe.get());
    ld->addWidget(DBGrid2);
    auto* bd = new QHBoxLayout();
    SpeedButton2 = new plat::SpeedButton(QStringLiteral("SpeedButton2"),
                                         QStringLiteral("Ca&ncelar"), detalhes);
    b_modifica =
        new plat::SpeedButton(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"), detalhes);
    bd->addWidget(SpeedButton2);
    bd->addWidget(b_modifica);
    bd->addStretch();
    ld->addLayout(bd);
    lt->addWidget(detalhes, 1);
    b_cancelar->setEnabled(false);
    b_modifica->setEnabled(false);
    SpeedButton2->setEnabled(false);
    B_Imprime->setVisible(false);

    auto* popup = new plat::PopupMenu(QStringLiteral("PopupMenu2"), TabSheet2);
    popup->addItem(QStringLiteral("Sair2"), QStringLiteral("&Sair"), QStringLiteral("Esc"),
                   [this] { closeForm(); });
    popup->addItem(QStringLiteral("ExecutaConsulta2"), QStringLiteral("Executa Consulta"),
                   QStringLiteral("F9"), [this] {
                       if (SpeedButton1->isVisible())
                           SpeedButton1->click();
                   });
    plat::attachPopup(DBGrid1, popup);

    PageControl1->onPageChange = [this](plat::PageControl&) { PageControl1Change(); };
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    b_cancelar->onClick = [this](QWidget&) { b_cancelarClick(); };
    SpeedButton2->onClick = [this](QWidget&) { SpeedButton2Click(); };
    b_modifica->onClick = [this](QWidget&) { b_modificaClick(); };
    B_Imprime->onClick = [this](QWidget&) { B_ImprimeClick(); };
    DBGrid2->onDblClick = [this](QWidget&) {
        if (b_modifica->isEnabled() && b_modifica->isVisible())
            b_modificaClick();
    };
    for (plat::DBGrid* g : {DBGrid1, DBGrid2})
        g->onTitleClick = [](plat::DBGrid& grade, const plat::GridColumn& c) {
            forms::CliqueTituloColuna(grade, c);
        };
}

void TF_Recebimento_Titulo::PageControl1Change() {
    if (PageControl1->activePage() == TabSheet1) {
        ajustaDetalhes();
        return;
    }
    b_detalhes->setEnabled(false);
    if (DateEdit4->isBlank() && ComboBox1->itemIndex() == kPeriodo) {
        DateEdit3->setDate(DateEdit1->date());
        DateEdit4->setDate(DateEdit2->date());
    }
    if (!Q_Tipo_Baixa->active()) {
        Q_Tipo_Baixa->open();
        DBLookupComboBox2->setKeyValue(plat::Value(0));
    }
    if (!Q_Baixa->active() && !DateEdit3->isBlank() && !DateEdit4->isBlank())
        SpeedButton1Click();
}

void TF_Recebimento_Titulo::abreLiquidados() {
    plat::WaitCursor espera;
    plat::Query& q = *Q_Baixa;
    q.close();
    q.paramByName(QStringLiteral("DATA_INICIAL"))
        .setAsDateTime(QDateTime(DateEdit3->date(), QTime(0, 0)));
    q.paramByName(QStringLiteral("DATA_FINAL"))
        .setAsDateTime(QDateTime(DateEdit4->date(), QTime(23, 59, 59)));
    q.paramByName(QStringLiteral("EMPRESA"))
        .setAsInteger(
            DBLookupComboBox3->keyValue().isNull() ? 0 : DBLookupComboBox3->keyValue().toInt());
    q.paramByName(QStringLiteral("LOCAL")).setAsInteger(empresaReferencia());
    q.paramByName(QStringLiteral("TIPO_BAIXA"))
        .setAsInteger(
            DBLookupComboBox2->keyValue().isNull() ? 0 : DBLookupComboBox2->keyValue().toInt());
    q.open();
    Q_BaixaAfterScroll();
}

void TF_Recebimento_Titulo::SpeedButton1Click() {
    abreLiquidados();
}

TF_Recebimento_Titulo::TipoLiquidado TF_Recebimento_Titulo::tipoLiquidado() const {
    const plat::Query& q = *Q_Baixa;
    if (!q.active() || q.isEmpty())
        return TipoLiquidado::Nenhum;
    auto chave = [&q](const char* c) { return inteiro(q.fieldByName(QLatin1String(c))); };
    if (chave("TITULO") != 0)
        return TipoLiquidado::Titulo;
    if (chave("MOVIMENTO_BANCARIO") != 0)
        return TipoLiquidado::Movimento;
    if (chave("CHEQUE_PRE") != 0)
        return TipoLiquidado::Cheque;
    if (chave("SEQUENCIAL_RECEBIMENTO_FATURA") != 0)
        return TipoLiquidado::Conversao;
    return TipoLiquidado::Nenhum;
}

plat::Query* TF_Recebimento_Titulo::detalheDe(TipoLiquidado tipo) const {
    switch (tipo) {
        case TipoLiquidado::Titulo:
            return Q_Recebimento_Fatura.get();
        case TipoLiquidado::Movimento:
            return Q_Recebimento.get();
        case TipoLiquidado::Cheque:
            return Q_Recebimento_Titulo_Cheque.get();
        case TipoLiquidado::Conversao:
            return Q_Recebimento_Conversao.get();
        case TipoLiquidado::Nenhum:
            break;
    }
    return nullptr;
}

void TF_Recebimento_Titulo::Q_BaixaAfterScroll() {
    const TipoLiquidado tipo = tipoLiquidado();
    plat::Query* atual = detalheDe(tipo);
    for (plat::Query* q : {Q_Recebimento_Fatura.get(), Q_Recebimento.get(),
                           Q_Recebimento_Titulo_Cheque.get(), Q_Recebimento_Conversao.get()})
        if (q != atual)
            q->close();
    SpeedButton2->setEnabled(tipo == TipoLiquidado::Movimento && permite_cancelar == 1);
    b_modifica->setEnabled(tipo != TipoLiquidado::Nenhum && tipo != TipoLiquidado::Conversao);
    B_Imprime->setVisible(tipo == TipoLiquidado::Conversao);
    if (!atual)
        return;
    const plat::Query& b = *Q_Baixa;
    atual->close();
    switch (tipo) {
        case TipoLiquidado::Titulo:
            atual->paramByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA"))
                .setValue(b.fieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).value());
            break;
        case TipoLiquidado::Movimento:
            atual->paramByName(QStringLiteral("MOVIMENTO_BANCARIO"))
                .setValue(b.fieldByName(QStringLiteral("MOVIMENTO_BANCARIO")).value());
            break;
        case TipoLiquidado::Cheque:
            atual->paramByName(QStringLiteral("CHEQUE_PRE"))
                .setValue(b.fieldByName(QStringLiteral("CHEQUE_PRE")).value());
            break;
        default:
            atual->paramByName(QStringLiteral("SEQUENCIAL_CONVERSAO"))
                .setValue(b.fieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).value());
            break;
    }
    atual->open();
    DS_Detalhe->setDataSet(atual);
}

void TF_Recebimento_Titulo::b_cancelarClick() {
    const TipoLiquidado tipo = tipoLiquidado();
    if (tipo == TipoLiquidado::Nenhum)
        return;
    if (plat::messageDlg(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    const plat::Query& b = *Q_Baixa;
    auto chave = [&b](const char* c) { return b.fieldByName(QLatin1String(c)).value(); };
    TransacaoLiquidacao acao("liquidados_cancela");
    try {
        acao.executa([&] {
            switch (tipo) {
                case TipoLiquidado::Titulo:
                    executaLiquidado(
                        QStringLiteral("DELETE FROM TALDA_FIN.RECEBIMENTO_FATURA WHERE "
                                       "ID_RECEBIMENTO_FATURA = :CHAVE"),
                        "CHAVE", chave("SEQUENCIAL_RECEBIMENTO_FATURA"));
                    break;
                case TipoLiquidado::Movimento:
                    executaLiquidado(
                        QStringLiteral("DELETE FROM TALDA_FIN.RECEBIMENTO_TITULO WHERE "
                                       "SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"),
                        "CHAVE", chave("MOVIMENTO_BANCARIO"));
                    executaLiquidado(
                        QStringLiteral("DELETE FROM TALDA_FIN.MOVIMENTO_BANCARIO WHERE "
                                       "SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"),
                        "CHAVE", chave("MOVIMENTO_BANCARIO"));
                    break;
                case TipoLiquidado::Cheque:
                    chamaLiquidado(
                        QStringLiteral("SELECT PKG_CHEQUE_PRE.EXCLUIR(:CHAVE) FROM DUAL"),
                        chave("CHEQUE_PRE"));
                    break;
                default:
                    chamaLiquidado(
                        QStringLiteral("SELECT TALDA_FIN.EXCLUI_CONVERSAO(:CHAVE) FROM DUAL"),
                        chave("SEQUENCIAL_RECEBIMENTO_FATURA"));
                    break;
            }
        });
    } catch (const plat::DbError& e) {
        // The database refused the undo in words of its own (a conversion
        // whose new titles were used since).
        if (e.sqlState() != QLatin1String(kDesfazerRecusado))
            throw;
        plat::messageDlg(e.serverMessage(), plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    Reativa_Sql();
    abreLiquidados();
}

void TF_Recebimento_Titulo::SpeedButton2Click() {
    if (tipoLiquidado() != TipoLiquidado::Movimento)
        return;
    plat::Query& d = *Q_Recebimento;
    if (!d.active() || d.isEmpty())
        return;
    const plat::Value movimento =
        Q_Baixa->fieldByName(QStringLiteral("MOVIMENTO_BANCARIO")).value();
    const plat::Value titulo = d.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value();
    bool vazio = false;
    TransacaoLiquidacao acao("liquidados_retira");
    acao.executa([&] {
        plat::Query del;
        del.sql().setText(QStringLiteral(
            "DELETE FROM TALDA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = "
            ":MOVIMENTO AND SEQUENCIAL_TITULO_RECEBER = :TITULO"));
        del.paramByName(QStringLiteral("MOVIMENTO")).setValue(movimento);
        del.paramByName(QStringLiteral("TITULO")).setValue(titulo);
        del.execSql();
        // The receipt triggers have recomputed what the title received and
        // whether it is still settled from the receipts it has left; only a
        // title open again loses the marks of its settlement.
        executaLiquidado(QStringLiteral("UPDATE TALDA_FIN.TITULO_RECEBER SET CODIGO_TIPO_BAIXA = "
                                        "NULL, USUARIO_BAIXA = NULL WHERE "
                                        "SEQUENCIAL_TITULO_RECEBER = :TITULO AND DATA_BAIXA IS "
                                        "NULL"),
                         "TITULO", titulo);
        plat::Query& s = *Q_Soma_Liquido;
        s.close();
        s.paramByName(QStringLiteral("movimento_bancario")).setValue(movimento);
        s.open();
        vazio = s.fieldByName(QStringLiteral("CONTADOR")).asInteger() == 0;
        if (vazio) {
            executaLiquidado(QStringLiteral("DELETE FROM TALDA_FIN.MOVIMENTO_BANCARIO WHERE "
                                            "SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"),
                             "MOVIMENTO", movimento);
        } else {
            plat::Query u;
            u.sql().setText(
                QStringLiteral("UPDATE TALDA_FIN.MOVIMENTO_BANCARIO SET VALOR = :VALOR WHERE "
                               "SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"));
            u.paramByName(QStringLiteral("VALOR"))
                .setValue(s.fieldByName(QStringLiteral("VALOR")).value());
            u.paramByName(QStringLiteral("MOVIMENTO")).setValue(movimento);
            u.execSql();
        }
        s.close();
    });
    if (vazio) {
        abreLiquidados();
    } else {
        // The movement's row shows its new value; the cursor stays on it.
        const int linha = Q_Baixa->recNo();
        abreLiquidados();
        if (linha <= Q_Baixa->recordCount())
            Q_Baixa->setRecNo(linha);
    }
    Reativa_Sql();
}

void TF_Recebimento_Titulo::b_modificaClick() {
    const TipoLiquidado tipo = tipoLiquidado();
    plat::Query* d = detalheDe(tipo);
    if (tipo == TipoLiquidado::Conversao || !d || !d->active() || d->isEmpty())
        return;
    plat::Query& w = *Q_Recebimento_Titulo;
    w.close();
    auto valor = [d](const char* c) { return d->fieldByName(QLatin1String(c)).value(); };
    if (tipo == TipoLiquidado::Titulo) {
        w.sql().setText(
            textoCorrecao(QStringLiteral("TALDA_FIN.RECEBIMENTO_FATURA"),
                          QStringLiteral("W.ID_RECEBIMENTO_FATURA SEQUENCIAL_RECEBIMENTO_FATURA"),
                          QStringLiteral("W.ID_RECEBIMENTO_FATURA = :CHAVE")));
        w.setUpdateObject(&Upd_Recebimento_Fatura);
        w.paramByName(QStringLiteral("CHAVE")).setValue(valor("SEQUENCIAL_RECEBIMENTO_FATURA"));
    } else if (tipo == TipoLiquidado::Movimento) {
        w.sql().setText(
            textoCorrecao(QStringLiteral("TALDA_FIN.RECEBIMENTO_TITULO"),
                          QStringLiteral("W.SEQUENCIAL_MOVIMENTO_BANCARIO"),
                          QStringLiteral("W.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO AND "
                                         "W.SEQUENCIAL_TITULO_RECEBER = :TITULO")));
        w.setUpdateObject(&Upd_Recebimento);
        w.paramByName(QStringLiteral("MOVIMENTO")).setValue(valor("SEQUENCIAL_MOVIMENTO_BANCARIO"));
        w.paramByName(QStringLiteral("TITULO")).setValue(valor("SEQUENCIAL_TITULO_RECEBER"));
    } else {
        w.sql().setText(textoCorrecao(QStringLiteral("TALDA_FIN.RECEBIMENTO_TITULO_CHEQUE"),
                                      QStringLiteral("W.ID_RECEBIMENTO_TITULO_CHEQUE"),
                                      QStringLiteral("W.ID_RECEBIMENTO_TITULO_CHEQUE = :CHAVE")));
        w.setUpdateObject(&Upd_Recebimento_Cheque);
        w.paramByName(QStringLiteral("CHAVE")).setValue(valor("ID_RECEBIMENTO_TITULO_CHEQUE"));
    }
    w.open();
    auto* dialogo = plat::Form::create<TF_Recebimento_Titulo_Banco_Detalhe>();
    F_Recebimento_Titulo_Banco_Detalhe = dialogo;
    try {
        dialogo->bloqueiaValores();
        dialogo->AlteraRegistro(w);
    } catch (...) {
        dialogo->release();
        throw;
    }
    dialogo->release();
    d->close();
    d->open();
}

void TF_Recebimento_Titulo::B_ImprimeClick() {
    if (tipoLiquidado() != TipoLiquidado::Conversao)
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2330*/ I.SEQUENCIAL_TITULO_DESTINO FROM TALDA_FIN.ITEM_CONVERSAO_RECEBER I\n"
        " WHERE I.SEQUENCIAL_CONVERSAO = :CONVERSAO AND I.SEQUENCIAL_TITULO_DESTINO IS NOT NULL\n"
        " ORDER BY I.SEQUENCIAL_TITULO_DESTINO"));
    q.paramByName(QStringLiteral("CONVERSAO"))
        .setValue(Q_Baixa->fieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).value());
    q.open();
    frame::ClearInList(0);
    for (q.first(); !q.eof(); q.next())
        frame::AddToInList(0, q.field(0).value());
    ImprimeNotasPromissorias();
}

}  // namespace settlement
