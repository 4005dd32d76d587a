#include "settlement/U_Instrucao_Titulo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <cmath>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "settlement/U_Instrucao_Titulo_Detalhe.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

namespace settlement {

TF_Instrucao_Titulo* F_Instrucao_Titulo = nullptr;

namespace {

const QString kAtencao = QStringLiteral(".:: Atenção ::.");
const QString kNenhum = QStringLiteral("< Nenhum >");
const QString kMarcaOrdem = QStringLiteral("/* Clausula ORDER BY T */");
const QString kFormatoValor = QStringLiteral(",0.00");
const QColor kBranco(Qt::white);
const QColor kCinzaInstrucao(192, 192, 192);

// The columns every title list of the screen shows, over the view T.
const char* const kColunasTitulo =
    "T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\",\n"
    "       T.CODIGO_EMPRESA \"Codigo Empresa\", %1 \"Especie\", %2 \"Favorecido\",\n"
    "       T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo "
    "Cliente\",\n"
    "       T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo "
    "Banco\",\n"
    "       T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\",\n"
    "       PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n";

const char* const kEmpresaLocal =
    "   AND (T.CODIGO_EMPRESA = :empresa OR :empresa = 0)\n"
    "   AND (T.CODIGO_EMPRESA_LOCAL = :codigo_empresa_local OR :codigo_empresa_local = 0)";

QString textoTitulo() {
    return QStringLiteral("SELECT /*PRG# 2360*/ ") +
           QString::fromUtf8(kColunasTitulo)
               .arg(QStringLiteral("T.CODIGO_ESPECIE"),
                    QStringLiteral("SUBSTR(C.RAZAO_SOCIAL, 1, 40)")) +
           QStringLiteral(
               "  FROM TALDA_FIN.V_TITULO_RECEBER T\n"
               "  LEFT JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
               " WHERE T.DATA_BAIXA IS NULL\n") +
           QString::fromUtf8(kEmpresaLocal);
}

QString textoPastasFechadas() {
    return QStringLiteral("SELECT DISTINCT /*PRG# 2360*/ ") +
           QString::fromUtf8(kColunasTitulo)
               .arg(QStringLiteral("E.CODIGO_ESPECIE"),
                    QStringLiteral(
                        "SUBSTR(TALDA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), "
                        "1, 40)")) +
           QStringLiteral(
               "  FROM TALDA_FIN.TITULO_RECEBER T\n"
               "  JOIN TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
               "    ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN TALDA_VEN.ITEM_ROMANEIO IR ON IR.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
               "  JOIN TALDA_VEN.ROMANEIO RO\n"
               "    ON RO.SEQUENCIAL_ROMANEIO = IR.SEQUENCIAL_ROMANEIO AND RO.DATA_BAIXA IS NOT "
               "NULL\n"
               "  JOIN TALDA_FIN.ESPECIE_TITULO E\n"
               "    ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO AND "
               "E.REMESSA_BANCARIA = 1\n"
               "  JOIN TALDA_FIN.ESPECIE_COBRANCA EC\n"
               "    ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CO'\n"
               " WHERE T.DATA_BAIXA IS NULL\n") +
           QString::fromUtf8(kEmpresaLocal) +
           QStringLiteral(
               "\n   AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.INSTRUCAO_TITULO IT\n"
               "                     JOIN TALDA_FIN.INSTRUCAO_COBRANCA IC\n"
               "                       ON IC.CODIGO_INSTRUCAO_COBRANCA = "
               "IT.CODIGO_INSTRUCAO_COBRANCA\n"
               "                    WHERE IT.SEQUENCIAL_TITULO_RECEBER = "
               "T.SEQUENCIAL_TITULO_RECEBER\n"
               "                      AND IC.GERA_REMESSA = 1)");
}

std::unique_ptr<plat::Query> consulta(const QString& nome, const QString& texto) {
    auto q = std::make_unique<plat::Query>();
    q->setName(nome);
    q->sql().setText(texto);
    return q;
}

// A field value, Null when the dataset is closed or empty or lacks the field.
plat::Value campo(const plat::Query* q, const char* nome) {
    if (!q || !q->active() || q->isEmpty())
        return {};
    const plat::Field* f = q->findField(QLatin1String(nome));
    return f ? f->value() : plat::Value();
}

plat::Currency moeda(const plat::Value& v) {
    return v.isNull() ? plat::Currency() : v.toCurrency();
}

QString aspas(const QString& nome) {
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// A PostgreSQL array literal of texts (bound as one parameter, never pasted).
QString listaTextos(const QStringList& valores, const std::vector<bool>& nulos) {
    QString s = QStringLiteral("{");
    for (int i = 0; i < valores.size(); ++i) {
        if (i)
            s += QLatin1Char(',');
        if (nulos[size_t(i)]) {
            s += QStringLiteral("NULL");
            continue;
        }
        QString v = valores[i];
        v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        v.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        s += QLatin1Char('"') + v + QLatin1Char('"');
    }
    return s + QLatin1Char('}');
}

QString listaNumeros(const QList<qint64>& valores) {
    QStringList s;
    s.reserve(valores.size());
    for (qint64 v : valores)
        s << QString::number(v);
    return QLatin1Char('{') + s.join(QLatin1Char(',')) + QLatin1Char('}');
}

qint64 numeroDe(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        throw plat::ConvertError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(t));
    return n;
}

// The look-up over a statement whose parameters are bound before it opens.
plat::Value pesquisa(const QString& sql, const QList<std::pair<QString, plat::Value>>& valores,
                     int resultado, int campoPadrao) {
    forms::TF_PesquisaGlobal2& p = *forms::F_PesquisaGlobal2;
    p.Query->close();
    p.Query->sql().setText(sql);
    for (const auto& [nome, valor] : valores)
        p.Query->paramByName(nome).setValue(valor);
    return p.Open(sql, resultado, campoPadrao, 1, forms::pgWordSearch);
}

void travaEdit(plat::Edit* e, bool habilitado) {
    e->setEnabled(habilitado);
    e->setColor(habilitado ? kBranco : kCinzaInstrucao);
}

}  // namespace

// ------------------------------------------------------------------ helpers

Comparacao Predicado(const QString& operador, const QString& valor, const QString& parametro) {
    const QString v = valor.trimmed();
    const QString p = QLatin1Char(':') + parametro + QLatin1Char(' ');
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + p, QLatin1Char('%') + v + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + p, v + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + p, QLatin1Char('%') + v};
    static const QStringList comparacoes = {QStringLiteral("="),  QStringLiteral("<"),
                                            QStringLiteral("<="), QStringLiteral(">"),
                                            QStringLiteral(">="), QStringLiteral("<>")};
    const QString op = comparacoes.contains(operador) ? operador : QStringLiteral("=");
    return {op + QLatin1Char(' ') + p, v};
}

plat::Currency Truncar(double valor) {
    const double inteira = std::trunc(valor);
    const double a = std::fabs(valor - inteira) * 100 + 0.0001;
    qint64 centavos = qint64(a);
    const int digito = int((a - double(centavos)) * 10);
    if (valor >= 0 && digito >= 5)
        ++centavos;
    const qint64 total = qint64(inteira) * 100 + (valor < 0 ? -centavos : centavos);
    return plat::Currency::fromRaw(total * (plat::Currency::kScale / 100));
}

void TContaCorrente::carregaDados(double chave) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2360*/ C.NUMERO_CONTA, C.NOME, A.CODIGO_BANCO, B.NOME NOMEBANCO,\n"
        "       A.CODIGO_AGENCIA, A.NOME NOMEAGENCIA, C.SEQUENCIAL_CONTA_CORRENTE\n"
        "  FROM TALDA_fin.conta_corrente C\n"
        "  JOIN TALDA_fin.agencia A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
        "  JOIN TALDA_fin.banco B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
        " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :sequencialContaCorrente"));
    q.paramByName(QStringLiteral("sequencialContaCorrente")).setAsInteger(qint64(chave));
    q.open();
    if (q.isEmpty()) {
        limpaDados();
        return;
    }
    auto texto = [&q](const char* c) { return q.fieldByName(QLatin1String(c)).asString(); };
    sequencialContaCorrente = q.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).asFloat();
    numeroConta = plat::fmt::strToFloat(texto("NUMERO_CONTA")).value_or(0);
    codigoBanco = q.fieldByName(QStringLiteral("CODIGO_BANCO")).asFloat();
    descricaoConta = texto("NOME");
    nomeBanco = texto("NOMEBANCO");
    codigoAgencia = texto("CODIGO_AGENCIA");
    nomeAgencia = texto("NOMEAGENCIA");
}

void TContaCorrente::limpaDados() {
    sequencialContaCorrente = numeroConta = codigoBanco = 0;
    descricaoConta.clear();
    nomeBanco.clear();
    codigoAgencia.clear();
    nomeAgencia.clear();
}

// ------------------------------------------------------------------ creation

TF_Instrucao_Titulo::TF_Instrucao_Titulo(QWidget* owner) : forms::TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Instrucao_Titulo"));
    setCaption(QStringLiteral("Instruções"));
    criaConsultas();
    criaTela();
    resize(980, 680);
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo() {
    if (F_Instrucao_Titulo == this)
        F_Instrucao_Titulo = nullptr;
}

void TF_Instrucao_Titulo::criaConsultas() {
    Q_Titulo = consulta(QStringLiteral("Q_Titulo"), textoTitulo());
    Q_Titulo->afterOpen = [this](plat::DataSet& ds) {
        for (const char* c : {"Valor", "VALOR_ABERTO", "ABATIMENTO"})
            if (plat::Field* f = ds.findField(QLatin1String(c)))
                f->setDisplayFormat(kFormatoValor);
        b_adiciona->setEnabled(!ds.isEmpty());
    };
    DS_Titulo = std::make_unique<plat::DataSource>(Q_Titulo.get());
    Q_Titulo_Vencimento = consulta(
        QStringLiteral("Q_Titulo_Vencimento"),
        textoTitulo() + QStringLiteral("\n   AND T.data_vencimento BETWEEN :data_inicial AND "
                                       ":data_final"));
    Q_Titulo_Emissao = consulta(
        QStringLiteral("Q_Titulo_Emissao"),
        textoTitulo() +
            QStringLiteral("\n   AND T.data_emissao BETWEEN :data_inicial AND :data_final"));
    Q_PastasFechadas = consulta(QStringLiteral("Q_PastasFechadas"), textoPastasFechadas());
    Q_Auxiliar = consulta(QStringLiteral("Q_Auxiliar"), QString());

    Q_Instrucao = consulta(
        QStringLiteral("Q_Instrucao"),
        QStringLiteral(
            "SELECT /*PRG# 2360*/ CAST(0 AS numeric(12)) SEQUENCIAL_TITULO_RECEBER,\n"
            "       CAST('' AS varchar(30)) NUMERO_TITULO, CAST('' AS varchar(30)) "
            "NUMERO_TITULO_BANCO,\n"
            "       CAST(NULL AS timestamp(0)) DATA_VENCIMENTO, CAST(0 AS numeric(15,2)) VALOR,\n"
            "       CAST('' AS varchar(40)) FAVORECIDO, CAST(0 AS numeric(5)) "
            "CODIGO_INSTRUCAO_COBRANCA,\n"
            "       CAST(NULL AS timestamp(0)) DATA, CAST('' AS varchar(30)) USUARIO,\n"
            "       CAST('' AS varchar(30)) COMPLEMENTO, CAST('' AS varchar(40)) "
            "DESCRICAO_INSTRUCAO,\n"
            "       CAST(0 AS numeric(10)) ID_ESPECIE_COBRANCA, CAST('' AS varchar(1024)) "
            "OBSERVACAO,\n"
            "       CAST(0 AS numeric(10)) SEQUENCIAL_CONTA_CORRENTE\n"
            "  FROM DUAL"));
    Q_Instrucao->setCachedUpdates(true);
    Q_Instrucao->setUpdateObject(&Upd_Instrucao);
    Q_Instrucao->afterOpen = [](plat::DataSet& ds) {
        if (plat::Field* f = ds.findField(QStringLiteral("VALOR")))
            f->setDisplayFormat(kFormatoValor);
    };
    DS_Instrucao = std::make_unique<plat::DataSource>(Q_Instrucao.get());

    Q_Empresa = consulta(
        QStringLiteral("Q_Empresa"),
        QStringLiteral(
            "SELECT /*PRG# 2360*/ CAST(0 AS integer) CODIGO_EMPRESA, '<Todas>' DESCRICAO FROM "
            "DUAL\n"
            "UNION ALL\n"
            "SELECT CAST(E.CODIGO_EMPRESA AS integer),\n"
            "       '(' || CASE WHEN E.CODIGO_EMPRESA < 10 THEN '0' ELSE '' END ||\n"
            "       CAST(E.CODIGO_EMPRESA AS varchar) || ') ' || E.RAZAO_SOCIAL\n"
            "  FROM TALDA_FIS.EMPRESA E WHERE TALDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
            " ORDER BY 2"));
    DS_Empresa = std::make_unique<plat::DataSource>(Q_Empresa.get());

    Q_Parametro = consulta(QStringLiteral("Q_Parametro"),
                           QStringLiteral("SELECT /*PRG# 2360*/ P.CODIGO_INSTRUCAO_COBRANCA\n"
                                          "  FROM TALDA_FIN.PARAMETROS P\n"
                                          " WHERE P.CODIGO_EMPRESA = :empresa"));
    Q_Parametros_Financeiro = consulta(
        QStringLiteral("Q_Parametros_Financeiro"),
        QStringLiteral("SELECT /*PRG# 2360*/ P.codigo_instrucao_parcial, "
                       "P.codigo_instrucao_integral,\n"
                       "       P.instrucao_parcial_deposito, P.instrucao_integral_deposito,\n"
                       "       P.classificacao_sem_envio, P.classificacao_com_envio,\n"
                       "       P.devolucao_outra_venda_c_envio, P.devolucao_outra_venda_s_envio\n"
                       "  FROM TALDA_FIN.PARAMETROS P\n"
                       " WHERE P.CODIGO_EMPRESA = :empresa"));
    // Complements are pt-BR numbers ("1234,56"); anything else counts 0.
    Q_VerificaInstrucao = consulta(
        QStringLiteral("Q_VerificaInstrucao"),
        QStringLiteral(
            "SELECT /*PRG# 2360*/ NVL(SUM(CASE WHEN I.COMPLEMENTO ~ '^-?[0-9.]*,?[0-9]+$'\n"
            "           THEN CAST(REPLACE(REPLACE(I.COMPLEMENTO, '.', ''), ',', '.') AS numeric)\n"
            "           ELSE 0 END), 0) VALOR\n"
            "  FROM TALDA_FIN.INSTRUCAO_TITULO I\n"
            " WHERE I.CODIGO_INSTRUCAO_COBRANCA = :codigo_instrucao_cobranca\n"
            "   AND I.SEQUENCIAL_TITULO_RECEBER IN\n"
            "       (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM "
            "TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
            "         WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido)"));
    Q_Titulo_Altera =
        consulta(QStringLiteral("Q_Titulo_Altera"),
                 QStringLiteral("SELECT /*PRG# 2360*/ T.ORIGEM, T.CODIGO_BANCO\n"
                                "  FROM TALDA_FIN.V_TITULO_RECEBER T\n"
                                " WHERE T.DATA_BAIXA IS NULL\n"
                                "   AND T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
    // Fine and daily interest from the species' rates, computed exactly by
    // the server: 'METODO_C' keeps the interest rate and makes the fine a
    // share of the value; otherwise the reverse.
    Q_Atualiza_Titulo = consulta(
        QStringLiteral("Q_Atualiza_Titulo"),
        QStringLiteral("UPDATE /*PRG# 2360*/ TALDA_fin.titulo_receber T\n"
                       "   SET multa = CASE WHEN :calculo_multa = 'METODO_C'\n"
                       "                    THEN T.VALOR * E.MULTA / 100 ELSE E.MULTA END,\n"
                       "       mora_diaria = CASE WHEN :calculo_mora = 'METODO_C'\n"
                       "                          THEN E.PERCENTUAL_MORA_DIARIA\n"
                       "                          ELSE T.VALOR * E.PERCENTUAL_MORA_DIARIA / 100 "
                       "END\n"
                       "  FROM TALDA_fin.especie_cobranca E\n"
                       " WHERE E.ID_ESPECIE_COBRANCA = :id_especie_cobranca\n"
                       "   AND T.sequencial_titulo_receber = :sequencial_titulo_receber"));
}

void TF_Instrucao_Titulo::criaCabecalho(QWidget* painel) {
    auto* g = new QGridLayout(painel);
    g->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("Ins&trução"), painel), 0,
                 0);
    Edit_Instrucao = new plat::Edit(QStringLiteral("Edit_Instrucao"), painel);
    g->addWidget(Edit_Instrucao, 0, 1);
    b_instrucao =
        new plat::SpeedButton(QStringLiteral("b_instrucao"), QStringLiteral("..."), painel);
    g->addWidget(b_instrucao, 0, 2);
    Lb_Instrucao = new plat::Label(QStringLiteral("Lb_Instrucao"), kNenhum, painel);
    g->addWidget(Lb_Instrucao, 0, 3, 1, 3);
    g->addWidget(
        new plat::Label(QStringLiteral("Label2"), QStringLiteral("Espécie Co&brança"), painel), 1,
        0);
    Edit_Especie = new plat::Edit(QStringLiteral("Edit_Especie"), painel);
    g->addWidget(Edit_Especie, 1, 1);
    b_especie = new plat::SpeedButton(QStringLiteral("b_especie"), QStringLiteral("..."), painel);
    g->addWidget(b_especie, 1, 2);
    Lb_Especie = new plat::Label(QStringLiteral("Lb_Especie"), kNenhum, painel);
    g->addWidget(Lb_Especie, 1, 3, 1, 3);
    travaEdit(Edit_Especie, false);
    b_especie->setEnabled(false);

    pnlContaCorrente = new plat::Panel(QStringLiteral("pnlContaCorrente"), painel);
    auto* c = new QGridLayout(pnlContaCorrente);
    c->addWidget(
        new plat::Label(QStringLiteral("Label3"), QStringLiteral("Local "), pnlContaCorrente), 0,
        0);
    EdtEmpresaLocal = new plat::Edit(QStringLiteral("EdtEmpresaLocal"), pnlContaCorrente);
    c->addWidget(EdtEmpresaLocal, 0, 1);
    b_pesquisaEmpresaLocal = new plat::SpeedButton(QStringLiteral("b_pesquisaEmpresaLocal"),
                                                   QStringLiteral("..."), pnlContaCorrente);
    c->addWidget(b_pesquisaEmpresaLocal, 0, 2);
    lblDescricaoEmpresaLocal =
        new plat::Label(QStringLiteral("lblDescricaoEmpresaLocal"), QString(), pnlContaCorrente);
    c->addWidget(lblDescricaoEmpresaLocal, 0, 3);
    c->addWidget(new plat::Label(QStringLiteral("Label4"), QStringLiteral("Conta Corrente "),
                                 pnlContaCorrente),
                 1, 0);
    EdtContaCorrente = new plat::Edit(QStringLiteral("EdtContaCorrente"), pnlContaCorrente);
    c->addWidget(EdtContaCorrente, 1, 1);
    b_pesquisaContaCorrente = new plat::SpeedButton(QStringLiteral("b_pesquisaContaCorrente"),
                                                    QStringLiteral("..."), pnlContaCorrente);
    c->addWidget(b_pesquisaContaCorrente, 1, 2);
    lblDescricaoContaCorrente =
        new plat::Label(QStringLiteral("lblDescricaoContaCorrente"), QString(), pnlContaCorrente);
    c->addWidget(lblDescricaoContaCorrente, 1, 3);
    c->addWidget(
        new plat::Label(QStringLiteral("Label5"), QStringLiteral("Banco"), pnlContaCorrente), 2, 0);
    lblDescricaoBanco =
        new plat::Label(QStringLiteral("lblDescricaoBanco"), QString(), pnlContaCorrente);
    c->addWidget(lblDescricaoBanco, 2, 1, 1, 3);
    c->addWidget(
        new plat::Label(QStringLiteral("Label7"), QStringLiteral("Agência"), pnlContaCorrente), 3,
        0);
    lblDescricaoAgencia =
        new plat::Label(QStringLiteral("lblDescricaoAgencia"), QString(), pnlContaCorrente);
    c->addWidget(lblDescricaoAgencia, 3, 1, 1, 3);
    g->addWidget(pnlContaCorrente, 2, 0, 1, 6);
    pnlContaCorrente->setVisible(false);

    auto f3 = [](plat::SpeedButton* b, bool sempre) {
        return [b, sempre](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3)
                return;
            key = 0;
            if (sempre || b->isEnabled())
                b->click();
        };
    };
    Edit_Instrucao->onKeyDown = f3(b_instrucao, false);
    Edit_Especie->onKeyDown = f3(b_especie, false);
    EdtEmpresaLocal->onKeyDown = f3(b_pesquisaEmpresaLocal, true);
    EdtContaCorrente->onKeyDown = f3(b_pesquisaContaCorrente, true);
    b_instrucao->onClick = [this](QWidget&) { b_instrucaoClick(); };
    Edit_Instrucao->onExit = [this](QWidget&) { Edit_InstrucaoExit(); };
    b_especie->onClick = [this](QWidget&) { b_especieClick(); };
    Edit_Especie->onExit = [this](QWidget&) { Edit_EspecieExit(); };
    b_pesquisaEmpresaLocal->onClick = [this](QWidget&) { Pesquisa_Empresa_Local(true); };
    EdtEmpresaLocal->onExit = [this](QWidget&) { Pesquisa_Empresa_Local(false); };
    b_pesquisaContaCorrente->onClick = [this](QWidget&) { Valida_Conta_Corrente(true); };
    EdtContaCorrente->onExit = [this](QWidget&) { Valida_Conta_Corrente(false); };
}

void TF_Instrucao_Titulo::criaTela() {
    b_confirmar =
        ToolBar1->insertButton(QStringLiteral("b_confirmar"), QStringLiteral("&Confirmar"),
                               QStringLiteral("Confirmar operação"), B_Sair);
    auto* cabecalho = new QWidget(body());
    criaCabecalho(cabecalho);
    bodyLayout()->addWidget(cabecalho);

    auto* filtro = new QWidget(body());
    auto* g = new QGridLayout(filtro);
    g->addWidget(new plat::Label(QStringLiteral("Label8"), QStringLiteral("E&mpresa"), filtro), 0,
                 0);
    DBLookupComboBox1 = new plat::DBLookupCombo(QStringLiteral("DBLookupComboBox1"), filtro);
    DBLookupComboBox1->setListSource(DS_Empresa.get(), QStringLiteral("CODIGO_EMPRESA"),
                                     QStringLiteral("DESCRICAO"));
    g->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    CheckBox1 = new plat::CheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Período"), filtro);
    g->addWidget(CheckBox1, 1, 0);
    DateEdit1 = new plat::DateEdit(QStringLiteral("DateEdit1"), filtro);
    g->addWidget(DateEdit1, 1, 1);
    DateEdit2 = new plat::DateEdit(QStringLiteral("DateEdit2"), filtro);
    g->addWidget(DateEdit2, 1, 2);
    auto* datas = new QWidget(filtro);
    auto* ld = new QHBoxLayout(datas);
    RadioVencimento = new plat::RadioButton(QStringLiteral("RadioVencimento"),
                                            QStringLiteral("Vencimento"), datas);
    RadioEmissao =
        new plat::RadioButton(QStringLiteral("RadioEmissao"), QStringLiteral("Emissão"), datas);
    ld->addWidget(RadioVencimento);
    ld->addWidget(RadioEmissao);
    g->addWidget(datas, 1, 3);
    CheckBox2 = new plat::CheckBox(QStringLiteral("CheckBox2"),
                                   QStringLiteral("Todos os Títulos de Pastas Fechadas"), filtro);
    g->addWidget(CheckBox2, 2, 0);
    cbEspecie = new plat::CheckBox(QStringLiteral("cbEspecie"), QStringLiteral("Espécie"), filtro);
    g->addWidget(cbEspecie, 2, 1);
    edEspecie = new plat::Edit(QStringLiteral("edEspecie"), filtro);
    g->addWidget(edEspecie, 2, 2);
    SpeedButton1 =
        new plat::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("..."), filtro);
    g->addWidget(SpeedButton1, 2, 3);
    lbEspecie = new plat::Label(QStringLiteral("lbEspecie"), QString(), filtro);
    g->addWidget(lbEspecie, 2, 4);
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit1, DateEdit2, datas, cbEspecie,
                                                      edEspecie, SpeedButton1, lbEspecie})
        w->setVisible(false);

    g->addWidget(new plat::Label(QStringLiteral("Label9"), QStringLiteral("Filtro"), filtro), 3, 0);
    ComboBox1 = new plat::ComboBox(QStringLiteral("ComboBox1"), filtro);
    ComboBox1->setDropDownList(true);
    g->addWidget(ComboBox1, 3, 1);
    ComboBox2 = new plat::ComboBox(QStringLiteral("ComboBox2"), filtro);
    ComboBox2->setItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                         QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"),
                         QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                         QStringLiteral("<>")});
    ComboBox2->setDropDownList(true);
    g->addWidget(ComboBox2, 3, 2);
    Word_Search = new plat::Edit(QStringLiteral("Word_Search"), filtro);
    Word_Search->setCharCase(plat::CharCase::Upper);
    g->addWidget(Word_Search, 3, 3);
    auto* caixa = new QWidget(filtro);
    auto* lc = new QHBoxLayout(caixa);
    RadioMaiuscula = new plat::RadioButton(QStringLiteral("RadioMaiuscula"),
                                           QStringLiteral("&Maiúsculas"), caixa);
    RadioMinuscula = new plat::RadioButton(QStringLiteral("RadioMinuscula"),
                                           QStringLiteral("Mi&núsculas"), caixa);
    RadioIdentico =
        new plat::RadioButton(QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"), caixa);
    lc->addWidget(RadioMaiuscula);
    lc->addWidget(RadioMinuscula);
    lc->addWidget(RadioIdentico);
    g->addWidget(caixa, 3, 4);
    B_Pesquisa =
        new plat::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), filtro);
    g->addWidget(B_Pesquisa, 4, 1);
    SpeedButton2 = new plat::SpeedButton(QStringLiteral("SpeedButton2"),
                                         QStringLiteral("Pesquisar e &Incluir"), filtro);
    g->addWidget(SpeedButton2, 4, 2);
    b_seleciona = new plat::SpeedButton(QStringLiteral("b_seleciona"),
                                        QStringLiteral("Selecionar &Todos"), filtro);
    g->addWidget(b_seleciona, 4, 3);
    bodyLayout()->addWidget(filtro);

    DBGrid1 = new plat::GridView(QStringLiteral("DBGrid1"), body());
    std::vector<plat::GridViewColumn> colunas = {
        {QStringLiteral("Codigo Empresa"), QStringLiteral("Empresa"), 60},
        {QStringLiteral("Chave"), QStringLiteral("Chave"), 70},
        {QStringLiteral("Especie"), QStringLiteral("Esp."), 40},
        {QStringLiteral("Numero"), QStringLiteral("Número"), 100},
        {QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral("No Titulo Banco"), 110},
        {QStringLiteral("Favorecido"), QStringLiteral("Favorecido"), 220},
        {QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), 80},
        {QStringLiteral("Valor"), QStringLiteral("Valor"), 90}};
    // Sorting asks the database again.
    for (plat::GridViewColumn& c : colunas)
        c.sortable = false;
    DBGrid1->setColumns(colunas);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->setDataSource(DS_Titulo.get());
    DBGrid1->onTitleClick = [this](plat::GridView&, const plat::GridViewColumn& c) {
        if (const plat::Field* f = Q_Titulo->findField(c.fieldName))
            Ordena_Coluna(f->fieldName());
    };
    bodyLayout()->addWidget(DBGrid1, 1);

    auto* botoes = new QWidget(body());
    auto* lb = new QHBoxLayout(botoes);
    b_adiciona =
        new plat::SpeedButton(QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"), botoes);
    b_remove = new plat::SpeedButton(QStringLiteral("b_remove"), QStringLiteral("&Remove"), botoes);
    lb->addWidget(b_adiciona);
    lb->addWidget(b_remove);
    lb->addStretch();
    lb->addWidget(new plat::Label(QStringLiteral("Label10"), QStringLiteral("Total"), botoes));
    Label6 = new plat::Label(QStringLiteral("Label6"), QStringLiteral("0,00"), botoes);
    lb->addWidget(Label6);
    bodyLayout()->addWidget(botoes);

    DBGrid2 = new plat::GridView(QStringLiteral("DBGrid2"), body());
    DBGrid2->setColumns(
        {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave"), 70},
         {QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número"), 100},
         {QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral("No Título Banco"), 110},
         {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 80},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90},
         {QStringLiteral("DESCRICAO_INSTRUCAO"), QStringLiteral("Instrução"), 200},
         {QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"), 100},
         {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 200}});
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(DS_Instrucao.get());
    bodyLayout()->addWidget(DBGrid2, 1);

    auto* menuTitulo = new plat::PopupMenu(QStringLiteral("PopupMenu1"), this);
    menuTitulo->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"),
                        QStringLiteral("Ins"), [this] {
                            if (b_adiciona->isEnabled())
                                b_adiciona->click();
                        });
    plat::attachPopup(DBGrid1, menuTitulo);
    auto* menuInstrucao = new plat::PopupMenu(QStringLiteral("PopupMenu2"), this);
    menuInstrucao->addItem(QStringLiteral("Remove1"), QStringLiteral("&Remove"),
                           QStringLiteral("Ctrl+Del"), [this] {
                               if (b_remove->isEnabled())
                                   b_remove->click();
                           });
    plat::attachPopup(DBGrid2, menuInstrucao);

    b_confirmar->onClick = [this](QWidget&) { b_confirmarClick(); };
    B_Pesquisa->onClick = [this](QWidget&) { B_PesquisaClick(); };
    SpeedButton2->onClick = [this](QWidget&) { SpeedButton2Click(); };
    b_seleciona->onClick = [this](QWidget&) { b_selecionaClick(); };
    b_adiciona->onClick = [this](QWidget&) { b_adicionaClick(); };
    b_remove->onClick = [this](QWidget&) { b_removeClick(); };
    CheckBox1->onClick = [this](QWidget&) { CheckBox1Click(); };
    CheckBox2->onClick = [this](QWidget&) { CheckBox2Click(); };
    cbEspecie->onClick = [this](QWidget&) { cbEspecieClick(); };
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    edEspecie->onExit = [this](QWidget&) { edEspecieExit(); };
    edEspecie->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            SpeedButton1Click();
        }
    };
    b_adiciona->setEnabled(false);
    b_remove->setEnabled(false);
    b_confirmar->setEnabled(false);
}

void TF_Instrucao_Titulo::FormCreate() {
    TF_Single_Form::FormCreate();
    sql_titulo = Q_Titulo->sql().text();
    sql_pesquisa = QStringLiteral("SELECT * FROM (") + sql_titulo + QStringLiteral(") X");
    F_Instrucao_Titulo = this;
    detalhe_ = plat::Form::create<TF_Instrucao_Titulo_Detalhe>(this);
    F_Instrucao_Titulo_Detalhe = detalhe_;
    Q_Empresa->open();
    DBLookupComboBox1->setKeyValue(plat::Value(0));
    contaCorrenteSelecionada = std::make_unique<TContaCorrente>();
}

void TF_Instrucao_Titulo::FormShow() {
    TF_Single_Form::FormShow();
    sql_inclusao.clear();
    filtro_inclusao.clear();
    pnlContaCorrente->setVisible(false);
    frame::ClearInList(0);
    frame::ClearInList(5);
    if (!devolucao)
        Lb_Instrucao->setCaption(kNenhum);
    Lb_Especie->setCaption(kNenhum);
    if (devolucao)
        sql_devolucao = Q_Titulo->sql().text();
    else
        Montar_SQL_Titulo();
    ComboBox1->setItems(QStringList());
    if (Q_Titulo->active()) {
        QStringList campos;
        for (int i = 0; i < Q_Titulo->fieldCount(); ++i)
            campos << Q_Titulo->field(i).fieldName();
        ComboBox1->setItems(campos);
        ComboBox1->setItemIndex(campos.size() > 4 ? 4 : 0);
    }
    ComboBox2->setItemIndex(0);
    abreInstrucaoVazia();
    b_remove->setEnabled(false);
    b_confirmar->setEnabled(false);
    const qint64 empresa = frame::CurrentCompany().toInt();
    Q_Parametro->close();
    Q_Parametro->paramByName(QStringLiteral("empresa")).setAsInteger(empresa);
    Q_Parametro->open();
    if (devolucao) {
        Q_Parametros_Financeiro->close();
        Q_Parametros_Financeiro->paramByName(QStringLiteral("empresa")).setAsInteger(empresa);
        Q_Parametros_Financeiro->open();
    }
}

void TF_Instrucao_Titulo::FormDestroy() {
    TF_Single_Form::FormDestroy();
    if (detalhe_)
        detalhe_->release();
    contaCorrenteSelecionada.reset();
    if (F_Instrucao_Titulo == this)
        F_Instrucao_Titulo = nullptr;
}

// ------------------------------------------------------------------ the title list

qint64 TF_Instrucao_Titulo::empresaLocal() const {
    if (!pnlContaCorrente->isVisibleTo(const_cast<TF_Instrucao_Titulo*>(this)))
        return 0;
    const QString t = EdtEmpresaLocal->text().trimmed();
    return t.isEmpty() ? 0 : t.toLongLong();
}

QString TF_Instrucao_Titulo::textoFonte() const {
    if (CheckBox1->isChecked())
        return RadioVencimento->isChecked() ? Q_Titulo_Vencimento->sql().text()
                                            : Q_Titulo_Emissao->sql().text();
    if (CheckBox2->isChecked())
        return Q_PastasFechadas->sql().text() +
               (cbEspecie->isChecked() ? QStringLiteral("\n AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE")
                                       : QString());
    return sql_titulo;
}

// "WHERE <field> <comparison>" with the typed value as :FILTRO.
QString TF_Instrucao_Titulo::condicaoFiltro(QString* valor) const {
    QString texto = Word_Search->text();
    if (RadioMaiuscula->isChecked())
        texto = texto.toUpper();
    else if (RadioMinuscula->isChecked())
        texto = texto.toLower();
    const QString operador = ComboBox2->text();
    const Comparacao c = Predicado(operador, texto);
    *valor = c.valor;
    const QString nome = ComboBox1->text();
    QString coluna = aspas(nome);
    const bool like = c.texto.startsWith(QLatin1String("LIKE"));
    const plat::Field* f = Q_Titulo->active() ? Q_Titulo->findField(nome) : nullptr;
    if (like && f && f->dataType() != plat::FieldType::String &&
        f->dataType() != plat::FieldType::Memo)
        coluna = QStringLiteral("CAST(%1 AS varchar)").arg(coluna);
    return QStringLiteral("WHERE ") + coluna + QLatin1Char(' ') + c.texto;
}

void TF_Instrucao_Titulo::preparaTitulo(plat::Query& q, const QString& texto,
                                        const QString& filtro) {
    q.close();
    q.sql().setText(texto);
    plat::ParamList& p = q.params();
    if (plat::Param* e = p.find(QStringLiteral("empresa")))
        e->setAsInteger(
            DBLookupComboBox1->keyValue().isNull() ? 0 : DBLookupComboBox1->keyValue().toInt());
    if (plat::Param* l = p.find(QStringLiteral("codigo_empresa_local")))
        l->setAsInteger(empresaLocal());
    if (CheckBox1->isChecked()) {
        if (plat::Param* d = p.find(QStringLiteral("data_inicial")))
            d->setAsDate(DateEdit1->date());
        if (plat::Param* d = p.find(QStringLiteral("data_final")))
            d->setAsDate(DateEdit2->date());
    }
    if (cbEspecie->isChecked())
        if (plat::Param* e = p.find(QStringLiteral("CODIGO_ESPECIE")))
            e->setAsString(edEspecie->text().trimmed());
    if (plat::Param* f = p.find(QStringLiteral("FILTRO")))
        f->setAsString(filtro);
}

QString TF_Instrucao_Titulo::exclusaoListados() const {
    const plat::Query& l = *Q_Instrucao;
    if (!l.active() || l.isEmpty())
        return {};
    const int c = l.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    QStringList chaves;
    for (int r = 0; r < l.recordCount(); ++r)
        chaves << QString::number(l.valueAt(r, c).toInt());
    return QStringLiteral("\n WHERE \"Chave\" NOT IN (") + chaves.join(QLatin1Char(',')) +
           QLatin1Char(')');
}

void TF_Instrucao_Titulo::Montar_SQL_Titulo() {
    QString base = devolucao ? sql_devolucao : sql_pesquisa;
    // The instructed titles leave a return's list; inside the derived table
    // the condition holds whatever order follows.
    if (devolucao && excluiDevolvidos_)
        base += QStringLiteral(
            "\nAND T.SEQUENCIAL_TITULO_RECEBER NOT IN(SELECT NUMERO FROM TALDA.CLAUSULA_IN WHERE "
            "CHAVE = 5)");
    QString texto =
        QStringLiteral("SELECT * FROM ( ") + base + QStringLiteral("\n ) X") + exclusaoListados();
    if (!ordem_.isEmpty())
        texto += QLatin1Char('\n') + kMarcaOrdem + QStringLiteral("\nORDER BY ") + aspas(ordem_);
    preparaTitulo(*Q_Titulo, texto, filtro_pesquisa);
    Q_Titulo->open();
}

void TF_Instrucao_Titulo::B_PesquisaClick() {
    if (devolucao)
        return;
    {
        plat::WaitCursor espera;
        QString valor;
        const QString condicao = condicaoFiltro(&valor);
        sql_pesquisa = QStringLiteral("SELECT * FROM (") + textoFonte() +
                       QStringLiteral(") X\n/* Clausula WHERE */\n") + condicao +
                       QStringLiteral("\n/* Clausula ORDER BY */");
        filtro_pesquisa = valor;
        ordem_.clear();
    }
    Montar_SQL_Titulo();
}

void TF_Instrucao_Titulo::SpeedButton2Click() {
    if (devolucao)
        return;
    sql_pesquisa.clear();
    const QString base = QStringLiteral("SELECT * FROM (") + textoFonte() + QStringLiteral(") X");
    sql_pesquisa =
        base + QStringLiteral(
                   "\nWHERE \"Chave\" IN (SELECT NUMERO FROM TALDA.CLAUSULA_IN WHERE CHAVE = 0)");
    filtro_pesquisa.clear();
    ordem_.clear();
    QString valor;
    const QString condicao = condicaoFiltro(&valor);
    sql_inclusao = base + QStringLiteral("\n/* Clausula WHERE */\n") + condicao +
                   QStringLiteral("\n/* Clausula ORDER BY */");
    filtro_inclusao = valor;

    plat::Query& a = *Q_Auxiliar;
    preparaTitulo(a,
                  QStringLiteral("SELECT * FROM ( ") + sql_inclusao + QStringLiteral("\n ) X") +
                      exclusaoListados(),
                  filtro_inclusao);
    a.open();
    QList<qint64> chaves;
    const int c = a.fieldByName(QStringLiteral("Chave")).index();
    a.fetchAll();
    for (int r = 0; r < a.recordCount(); ++r)
        chaves << a.valueAt(r, c).toInt();
    a.close();
    if (!chaves.isEmpty()) {
        plat::Query ins;
        ins.sql().setText(
            QStringLiteral("INSERT INTO TALDA.CLAUSULA_IN (CHAVE, NUMERO)\n"
                           "SELECT 0, K FROM UNNEST(CAST(:CHAVES AS numeric[])) K"));
        ins.paramByName(QStringLiteral("CHAVES")).setAsString(listaNumeros(chaves));
        ins.execSql();
    }
    Montar_SQL_Titulo();
    if (!chaves.isEmpty())
        b_adicionaClick();
}

void TF_Instrucao_Titulo::b_selecionaClick() {
    DBGrid1->gotoFirst();
    DBGrid1->selectAll();
}

void TF_Instrucao_Titulo::Ordena_Coluna(const QString& campo) {
    plat::WaitCursor espera;
    plat::Query& q = *Q_Titulo;
    QString texto = q.sql().text();
    const int i = texto.indexOf(kMarcaOrdem);
    if (i >= 0)
        texto = texto.left(i);
    else
        texto = QStringLiteral("SELECT * FROM (") + texto + QStringLiteral(") X\n");
    texto += kMarcaOrdem + QStringLiteral("\nORDER BY ") + aspas(campo);
    ordem_ = campo;
    q.close();
    q.sql().setText(texto);
    q.open();
}

void TF_Instrucao_Titulo::CheckBox1Click() {
    const bool periodo = CheckBox1->isChecked();
    DateEdit1->setVisible(periodo);
    DateEdit2->setVisible(periodo);
    RadioVencimento->parentWidget()->setVisible(periodo);
    if (periodo) {
        DateEdit1->setDate(QDate::currentDate());
        DateEdit2->setDate(QDate::currentDate());
        RadioVencimento->setChecked(true);
        if (CheckBox2->isChecked()) {
            CheckBox2->setChecked(false);
            CheckBox2Click();
        }
    }
}

void TF_Instrucao_Titulo::CheckBox2Click() {
    const bool pastas = CheckBox2->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbEspecie, edEspecie, SpeedButton1, lbEspecie})
        w->setVisible(pastas);
    cbEspecie->setChecked(false);
    cbEspecieClick();
    if (pastas && CheckBox1->isChecked()) {
        CheckBox1->setChecked(false);
        CheckBox1Click();
    }
}

void TF_Instrucao_Titulo::cbEspecieClick() {
    const bool especie = cbEspecie->isChecked();
    travaEdit(edEspecie, especie);
    SpeedButton1->setEnabled(especie);
    if (especie && edEspecie->isVisible())
        edEspecie->setFocus();
}

void TF_Instrucao_Titulo::SpeedButton1Click() {
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().setText(
        QStringLiteral("SELECT /*PRG# 2360*/ descricao \"Descrição\", Codigo_especie \"Código\"\n"
                       "  FROM TALDA_fin.especie_titulo ORDER BY descricao"));
    p.ResultField = 2;
    p.WordSearch = false;
    const plat::Value v = p.Open();
    if (v.isNull())
        return;
    edEspecie->setText(v.toString());
    edEspecieExit();
}

void TF_Instrucao_Titulo::edEspecieExit() {
    const plat::Value d = frame::LookupValue(
        QStringLiteral("TALDA_fin.especie_titulo"), QStringLiteral("descricao"),
        QStringLiteral("codigo_especie"), QString(), plat::Value(edEspecie->text().trimmed()));
    lbEspecie->setCaption(d.isNull() ? QString() : d.toString());
}

// ------------------------------------------------------------------ the instruction list

void TF_Instrucao_Titulo::abreInstrucaoVazia() {
    plat::Query& l = *Q_Instrucao;
    l.close();
    l.open();
    l.first();
    l.remove();
}

void TF_Instrucao_Titulo::atualizaBotoes() {
    const bool linhas = Q_Instrucao->active() && !Q_Instrucao->isEmpty();
    b_remove->setEnabled(linhas);
    b_confirmar->setEnabled(linhas);
    Label6->setCaption(plat::fmt::formatFloat(QStringLiteral("0.00"), valor_total));
}

bool TF_Instrucao_Titulo::verificaInstrucao() {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2360*/ I.GERA_REMESSA, I.DESCRICAO, I.TIPO_COMPLEMENTO, I.COMPLEMENTO,\n"
        "       PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(I.CODIGO_INSTRUCAO_COBRANCA) PERMISSAO\n"
        "  FROM TALDA_FIN.INSTRUCAO_COBRANCA I\n"
        " WHERE I.CODIGO_INSTRUCAO_COBRANCA = :codigo"));
    const QString codigo = Edit_Instrucao->text().trimmed();
    if (!codigo.isEmpty()) {
        q.paramByName(QStringLiteral("codigo")).setAsInteger(numeroDe(codigo));
        q.open();
    }
    if (codigo.isEmpty() || q.isEmpty()) {
        plat::messageDlg(QStringLiteral("Instrução cobrança inválida !"), plat::MsgType::Error,
                         plat::Btn::Ok);
        Edit_Instrucao->setFocus();
        return false;
    }
    if (q.fieldByName(QStringLiteral("PERMISSAO")).asInteger() == 0) {
        plat::messageDlg(QStringLiteral("Operação não permitida! Usuário: \"") +
                             frame::CurrentDbUser() +
                             QStringLiteral("\", não tem permissão na instrução de cobrança: \"") +
                             q.fieldByName(QStringLiteral("DESCRICAO")).asString() +
                             QStringLiteral("\".  Por favor, verifique"),
                         plat::MsgType::Information, plat::Btn::Ok);
        return false;
    }
    tipoComplemento_ = q.fieldByName(QStringLiteral("TIPO_COMPLEMENTO")).asString();
    comComplemento_ = q.fieldByName(QStringLiteral("COMPLEMENTO")).asInteger() == 1;
    return true;
}

// A new instruction row, and the complement box of the dialog made ready
// for the instruction's complement type.
void TF_Instrucao_Titulo::preparaLinha(bool especie) {
    Q_Instrucao->append();
    plat::DBEdit* e = detalhe_->DBEdit1;
    e->setInputMask(QString());
    plat::Field& complemento = Q_Instrucao->fieldByName(QStringLiteral("COMPLEMENTO"));
    if (especie)
        return;
    if (comComplemento_) {
        e->setEnabled(true);
        e->setColor(kBranco);
        e->setReadOnly(false);
        if (tipoComplemento_ == QLatin1String("D"))
            e->setInputMask(QStringLiteral("00/00/9999;_"));
        else if (tipoComplemento_ == QLatin1String("V")) {
            complemento.setValue(plat::Value(QStringLiteral(".")));
            e->setReadOnly(true);
        }
    } else {
        complemento.setValue(plat::Value(QStringLiteral(".")));
        e->setEnabled(false);
        e->setColor(kCinzaInstrucao);
    }
}

// The amount a goods return gives as the complement of the title's row.
plat::Value TF_Instrucao_Titulo::complementoDevolucao(int linha) const {
    const returns::TF_DevolucaoMercadoria* c = returns::F_DevolucaoMercadoria;
    if (!c)
        return {};
    const plat::Query& t = *Q_Titulo;
    auto doTitulo = [&](const char* nome) {
        const plat::Field* f = t.findField(QLatin1String(nome));
        return f ? moeda(t.valueAt(linha, f->index())) : plat::Currency();
    };
    auto total = [&](const char* nome) { return moeda(campo(c->Q_WorkItemPedido.get(), nome)); };
    auto numero = [](plat::Currency v) { return plat::fmt::floatToStr(v.toDouble()); };
    if (campo(c->Q_Representante.get(), "COMPOSICAO").toString() == QLatin1String("O"))
        return numero(Truncar(total("DESCONTO_SOBREPRECO").toDouble()));
    if (c->pedido_plataforma == 1) {
        const plat::Currency valor = doTitulo("Valor"), abatimento = doTitulo("ABATIMENTO");
        const plat::Currency desconto = total("TOTAL_DESCONTO");
        return numero(valor < abatimento + desconto ? valor - abatimento : desconto);
    }
    const int tipo = c->RadioGroup1->itemIndex();
    const bool integral = c->RadioGroup2->itemIndex() == 1;
    if (integral || tipo == 3 || tipo == 6) {
        const plat::Currency x = total("TOTAL_DESCONTO_2") + total("TOTAL_VALOR_ICMS_ST");
        const plat::Currency aberto = doTitulo("VALOR_ABERTO");
        // Two decimals without thousands separators: the complement must
        // read back as a number.
        return aberto >= x ? plat::fmt::formatFloat(QStringLiteral("0.00"), x) : numero(aberto);
    }
    return numero(total("TOTAL_GERAL"));
}

void TF_Instrucao_Titulo::preencheLinha(int linha, const plat::Value& data,
                                        const plat::Value& complemento,
                                        const plat::Value& observacao) {
    plat::Query& l = *Q_Instrucao;
    const plat::Query& t = *Q_Titulo;
    auto doTitulo = [&](const char* nome) {
        const plat::Field* f = t.findField(QLatin1String(nome));
        return f ? t.valueAt(linha, f->index()) : plat::Value();
    };
    auto poe = [&l](const char* nome, const plat::Value& v) {
        l.fieldByName(QLatin1String(nome)).setValue(v);
    };
    auto corta = [](const plat::Value& v, int n) {
        return v.isNull() ? v : plat::Value(v.toString().left(n));
    };
    const bool especie = Edit_Especie->isEnabled();
    poe("SEQUENCIAL_TITULO_RECEBER", doTitulo("Chave"));
    poe("CODIGO_INSTRUCAO_COBRANCA",
        plat::Value(static_cast<long long>(numeroDe(Edit_Instrucao->text()))));
    poe("DATA", data);
    poe("USUARIO", plat::Value(frame::CurrentDbUser().left(30)));
    poe("DESCRICAO_INSTRUCAO", plat::Value(Lb_Instrucao->caption().left(40)));
    poe("ID_ESPECIE_COBRANCA",
        especie ? plat::Value(static_cast<long long>(numeroDe(Edit_Especie->text())))
                : plat::Value());
    poe("NUMERO_TITULO", corta(doTitulo("Numero"), 30));
    poe("NUMERO_TITULO_BANCO", corta(doTitulo("NUMERO_TITULO_BANCO"), 30));
    poe("DATA_VENCIMENTO", doTitulo("Vencimento"));
    poe("VALOR", doTitulo("Valor"));
    poe("FAVORECIDO", corta(doTitulo("Favorecido"), 40));
    poe("SEQUENCIAL_CONTA_CORRENTE",
        pnlContaCorrente->isVisibleTo(this)
            ? plat::Value(
                  static_cast<long long>(contaCorrenteSelecionada->getSequencialContaCorrente()))
            : plat::Value());
    poe("COMPLEMENTO", corta(complemento, 30));
    poe("OBSERVACAO", corta(observacao, 1024));
}

void TF_Instrucao_Titulo::b_adicionaClick() {
    if (pnlContaCorrente->isVisibleTo(this) && !Valida_Conta_Corrente(false))
        return;
    if (!verificaInstrucao())
        return;
    plat::Query& t = *Q_Titulo;
    plat::Query& l = *Q_Instrucao;
    if (!t.active() || t.isEmpty())
        return;
    const bool especie = Edit_Especie->isEnabled();
    std::vector<int> linhas = DBGrid1->selectedRows();
    if (linhas.size() <= 1)
        linhas = {t.recNo() - 1};
    const plat::Value hoje(QDateTime(frame::ServerNow().date(), QTime(0, 0)));

    preparaLinha(especie);
    if (devolucao)
        l.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(complementoDevolucao(linhas.front()));
    plat::Value data = hoje, complemento, observacao;
    if (especie) {
        complemento = plat::Value(Edit_Especie->text());
        observacao = plat::Value(QStringLiteral("."));
    } else {
        if (linhas.size() == 1)
            preencheLinha(linhas.front(), hoje,
                          l.fieldByName(QStringLiteral("COMPLEMENTO")).value(), plat::Value());
        if (detalhe_->showModal() != plat::mrOk) {
            l.cancel();
            atualizaBotoes();
            return;
        }
        data = l.fieldByName(QStringLiteral("DATA")).value();
        complemento = l.fieldByName(QStringLiteral("COMPLEMENTO")).value();
        observacao = l.fieldByName(QStringLiteral("OBSERVACAO")).value();
    }
    // Every chosen title gets the same date, complement and observation.
    l.cancel();
    for (int linha : linhas) {
        l.append();
        preencheLinha(linha, data, complemento, observacao);
        l.post();
        valor_total += moeda(l.fieldByName(QStringLiteral("VALOR")).value());
    }
    DBGrid1->clearSelection();
    Montar_SQL_Titulo();
    atualizaBotoes();
}

void TF_Instrucao_Titulo::b_removeClick() {
    plat::Query& l = *Q_Instrucao;
    if (!l.active() || l.isEmpty())
        return;
    valor_total -= moeda(l.fieldByName(QStringLiteral("VALOR")).value());
    l.remove();
    Montar_SQL_Titulo();
    atualizaBotoes();
}

// ------------------------------------------------------------------ confirmation

void TF_Instrucao_Titulo::gravaInstrucoes() {
    plat::Query& l = *Q_Instrucao;
    const int n = l.recordCount();
    auto coluna = [&l](const char* nome) { return l.fieldByName(QLatin1String(nome)).index(); };
    const int cTitulo = coluna("SEQUENCIAL_TITULO_RECEBER"),
              cCodigo = coluna("CODIGO_INSTRUCAO_COBRANCA"), cData = coluna("DATA"),
              cComplemento = coluna("COMPLEMENTO"), cObservacao = coluna("OBSERVACAO"),
              cConta = coluna("SEQUENCIAL_CONTA_CORRENTE"),
              cEspecie = coluna("ID_ESPECIE_COBRANCA");
    QStringList titulos, codigos, datas, complementos, observacoes, contas;
    std::vector<bool> nulosData, nulosComplemento, nulosObservacao, nulosConta;
    auto texto = [](const plat::Value& v, QStringList& lista, std::vector<bool>& nulos) {
        const QString s = v.isNull() ? QString() : v.toString();
        lista << s;
        nulos.push_back(s.isEmpty());  // Oracle's rule: an empty text is null
    };
    for (int r = 0; r < n; ++r) {
        titulos << QString::number(l.valueAt(r, cTitulo).toInt());
        codigos << QString::number(l.valueAt(r, cCodigo).toInt());
        const plat::Value d = l.valueAt(r, cData);
        datas << (d.isNull() ? QString()
                             : d.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd")));
        nulosData.push_back(d.isNull());
        texto(l.valueAt(r, cComplemento), complementos, nulosComplemento);
        texto(l.valueAt(r, cObservacao), observacoes, nulosObservacao);
        const plat::Value c = l.valueAt(r, cConta);
        const qint64 conta = c.isNull() ? 0 : c.toInt();
        contas << QString::number(conta);
        nulosConta.push_back(conta == 0);
    }
    const std::vector<bool> semNulos(size_t(n), false);
    plat::Query ins;
    ins.sql().setText(QStringLiteral(
        "WITH D AS (SELECT * FROM UNNEST(CAST(:titulos AS numeric[]), CAST(:codigos AS "
        "numeric[]),\n"
        "                                CAST(:datas AS timestamp[]), CAST(:complementos AS "
        "varchar[]),\n"
        "                                CAST(:observacoes AS varchar[]), CAST(:contas AS "
        "numeric[]))\n"
        "                 WITH ORDINALITY AS D(TITULO, CODIGO, DATA, COMPLEMENTO, OBSERVACAO, "
        "CONTA, ORDEM))\n"
        "INSERT INTO TALDA_FIN.Instrucao_Titulo /*PRG# 2360*/\n"
        "  (sequencial_instrucao_receber, codigo_instrucao_cobranca, sequencial_titulo_receber,\n"
        "   data, usuario, complemento, observacao, seq_conta_corrente)\n"
        "SELECT nextval('talda_fin.sq_instrucao_titulo'), D.CODIGO, D.TITULO, TRUNC(D.DATA),\n"
        "       :uid, D.COMPLEMENTO, D.OBSERVACAO, D.CONTA\n"
        "  FROM D ORDER BY D.ORDEM\n"
        "RETURNING sequencial_instrucao_receber, sequencial_titulo_receber"));
    ins.paramByName(QStringLiteral("titulos")).setAsString(listaTextos(titulos, semNulos));
    ins.paramByName(QStringLiteral("codigos")).setAsString(listaTextos(codigos, semNulos));
    ins.paramByName(QStringLiteral("datas")).setAsString(listaTextos(datas, nulosData));
    ins.paramByName(QStringLiteral("complementos"))
        .setAsString(listaTextos(complementos, nulosComplemento));
    ins.paramByName(QStringLiteral("observacoes"))
        .setAsString(listaTextos(observacoes, nulosObservacao));
    ins.paramByName(QStringLiteral("contas")).setAsString(listaTextos(contas, nulosConta));
    ins.paramByName(QStringLiteral("uid")).setAsInteger(frame::CodigoUsuarioAtual());
    ins.open();
    ins.fetchAll();

    if (devolucao) {
        QList<qint64> chaves, instruidos;
        for (int r = 0; r < ins.recordCount(); ++r) {
            chaves << ins.valueAt(r, 0).toInt();
            instruidos << ins.valueAt(r, 1).toInt();
        }
        const returns::TF_DevolucaoMercadoria* c = returns::F_DevolucaoMercadoria;
        plat::Query rel;
        rel.sql().setText(QStringLiteral(
            "SELECT COUNT(pkg_devolucao_pedido.relaciona_instrucao(:id_devolucao_pedido, "
            "K))\n"
            "  FROM UNNEST(CAST(:sequencial_instrucao_receber AS numeric[])) K"));
        rel.paramByName(QStringLiteral("id_devolucao_pedido"))
            .setAsInteger(c ? qint64(c->id_devolucao_pedido) : 0);
        rel.paramByName(QStringLiteral("sequencial_instrucao_receber"))
            .setAsString(listaNumeros(chaves));
        rel.open();
        plat::Query lista;
        lista.sql().setText(
            QStringLiteral("INSERT INTO TALDA.CLAUSULA_IN (CHAVE, NUMERO)\n"
                           "SELECT 5, K FROM UNNEST(CAST(:titulos AS numeric[])) K"));
        lista.paramByName(QStringLiteral("titulos")).setAsString(listaNumeros(instruidos));
        lista.execSql();
        gravadas_ << chaves;
        return;
    }
    for (int r = 0; r < n; ++r) {
        const plat::Value e = l.valueAt(r, cEspecie);
        if (!e.isNull() && e.toInt() != 0)
            alteraEspecie(l.valueAt(r, cTitulo).toInt(), e.toInt());
    }
}

void TF_Instrucao_Titulo::alteraEspecie(qint64 titulo, qint64 especie) {
    plat::Query e;
    e.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2360*/ tipo, codigo_banco, percentual_mora_diaria, multa\n"
        "  FROM TALDA_fin.especie_cobranca WHERE id_especie_cobranca = :id_especie_cobranca"));
    e.paramByName(QStringLiteral("id_especie_cobranca")).setAsInteger(especie);
    e.open();
    if (e.isEmpty())
        return;
    plat::Query& t = *Q_Titulo_Altera;
    t.close();
    t.paramByName(QStringLiteral("sequencial_titulo_receber")).setAsInteger(titulo);
    t.open();
    if (t.isEmpty())
        return;
    const plat::Field& bancoTitulo = t.fieldByName(QStringLiteral("CODIGO_BANCO"));
    const plat::Field& bancoEspecie = e.fieldByName(QStringLiteral("codigo_banco"));
    const bool outroBanco = bancoTitulo.isNull() || bancoEspecie.isNull() ||
                            bancoTitulo.asInteger() != bancoEspecie.asInteger();
    if (t.fieldByName(QStringLiteral("ORIGEM")).asString() != QLatin1String("D") ||
        e.fieldByName(QStringLiteral("tipo")).asString() != QLatin1String("CO") || !outroBanco)
        return;
    auto metodo = [](const char* coluna) {
        try {
            const plat::Value v = frame::ConfigValue(QLatin1String(coluna));
            return v.isNull() ? QString() : v.toString().toUpper();
        } catch (const std::exception&) {
            return QString();
        }
    };
    plat::Query& u = *Q_Atualiza_Titulo;
    u.paramByName(QStringLiteral("calculo_multa")).setAsString(metodo("CALCULO_MULTA"));
    u.paramByName(QStringLiteral("calculo_mora")).setAsString(metodo("CALCULO_MORA"));
    u.paramByName(QStringLiteral("id_especie_cobranca")).setAsInteger(especie);
    u.paramByName(QStringLiteral("sequencial_titulo_receber")).setAsInteger(titulo);
    u.execSql();
}

void TF_Instrucao_Titulo::b_confirmarClick() {
    plat::Query& l = *Q_Instrucao;
    if (!l.active() || l.isEmpty())
        return;
    plat::Database& db = l.database();
    // A goods return's transaction belongs to the wizard: nothing is
    // started, committed or rolled back here.
    if (!devolucao && !db.inTransaction())
        db.startTransaction();
    try {
        gravaInstrucoes();
        if (!devolucao && db.inTransaction())
            db.commit();
    } catch (...) {
        if (!devolucao && db.inTransaction())
            db.rollback();
        throw;
    }
    Atualiza_Dados();
    b_confirmar->setEnabled(false);
    b_remove->setEnabled(false);
    if (devolucao) {
        excluiDevolvidos_ = true;
        Montar_SQL_Titulo();
    } else {
        Edit_Instrucao->setFocus();
    }
    plat::messageDlg(QStringLiteral("Operação confirmada !"), plat::MsgType::Information,
                     plat::Btn::Ok);
}

void TF_Instrucao_Titulo::Atualiza_Dados() {
    abreInstrucaoVazia();
    if (!devolucao)
        Edit_Instrucao->clear();
    Edit_Especie->clear();
    Lb_Instrucao->setCaption(QString());
    Lb_Especie->setCaption(QString());
    limpaConta();
    EdtEmpresaLocal->clear();
    lblDescricaoEmpresaLocal->setCaption(QString());
    pnlContaCorrente->setVisible(false);
    atualizaBotoes();
}

void TF_Instrucao_Titulo::FormClose(plat::CloseAction& action) {
    TF_Single_Form::FormClose(action);
    const returns::TF_DevolucaoMercadoria* c = returns::F_DevolucaoMercadoria;
    if (!devolucao || !c)
        return;
    const int tipo = c->RadioGroup1->itemIndex();
    if (c->pedido_plataforma != 0 || (tipo != 0 && tipo != 1) || c->RadioGroup2->itemIndex() != 1 ||
        campo(c->Q_Representante.get(), "COMPOSICAO").toString() == QLatin1String("O"))
        return;
    plat::Query& v = *Q_VerificaInstrucao;
    v.close();
    v.paramByName(QStringLiteral("codigo_instrucao_cobranca"))
        .setValue(campo(Q_Parametros_Financeiro.get(), "codigo_instrucao_integral"));
    v.paramByName(QStringLiteral("sequencial_pedido")).setAsInteger(qint64(c->sequencial_pedido));
    v.open();
    const plat::Currency soma = moeda(v.field(0).value());
    const plat::Currency desconto = moeda(campo(c->Q_WorkItemPedido.get(), "TOTAL_DESCONTO"));
    v.close();
    if (soma == desconto)
        return;
    const QString formato = QStringLiteral("###,###,##0.00");
    const int resposta = plat::messageDlg(
        QStringLiteral("Valor da Instrução (R$ ") + plat::fmt::formatFloat(formato, soma) +
            QStringLiteral(") não confere com o Valor Total da Devolução (R$ ") +
            plat::fmt::formatFloat(formato, desconto) + QStringLiteral("). Deseja Continuar!"),
        plat::MsgType::Information, plat::Btn::YesNo);
    if (resposta != plat::mrNo)
        return;
    // Only what this showing wrote goes; earlier returns of the order keep theirs.
    plat::Query d;
    d.sql().setText(
        QStringLiteral("WITH D AS (DELETE FROM TALDA_FIN.INSTRUCAO_TITULO /*PRG# 2360*/\n"
                       "            WHERE SEQUENCIAL_INSTRUCAO_RECEBER IN\n"
                       "                  (SELECT K FROM UNNEST(CAST(:chaves AS numeric[])) K)\n"
                       "           RETURNING SEQUENCIAL_TITULO_RECEBER)\n"
                       "DELETE FROM TALDA.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO IN (SELECT "
                       "SEQUENCIAL_TITULO_RECEBER FROM D)"));
    d.paramByName(QStringLiteral("chaves")).setAsString(listaNumeros(gravadas_));
    d.execSql();
    gravadas_.clear();
    Montar_SQL_Titulo();
    action = plat::CloseAction::None;
}

// ------------------------------------------------------------------ header

void TF_Instrucao_Titulo::b_instrucaoClick() {
    Edit_Instrucao->setFocus();
    QString sql = QStringLiteral(
        "SELECT /*PRG# 2360*/ UPPER(I.DESCRICAO) \"Descrição\", I.CODIGO_INSTRUCAO_COBRANCA "
        "\"Código\"\n"
        "  FROM TALDA_FIN.Instrucao_Cobranca I\n"
        " WHERE PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(I.CODIGO_INSTRUCAO_COBRANCA) = 1");
    QList<std::pair<QString, plat::Value>> valores;
    const plat::Value limite = campo(Q_Parametro.get(), "CODIGO_INSTRUCAO_COBRANCA");
    if (!limite.isNull()) {
        sql += QStringLiteral("\n   AND I.CODIGO_INSTRUCAO_COBRANCA <= :limite");
        valores.append({QStringLiteral("limite"), limite});
    }
    const plat::Value v = pesquisa(sql, valores, 2, 1);
    if (v.isNull())
        return;
    Edit_Instrucao->setText(v.toString());
    Edit_InstrucaoExit();
}

void TF_Instrucao_Titulo::limpaConta() {
    EdtContaCorrente->clear();
    lblDescricaoContaCorrente->setCaption(QString());
    lblDescricaoBanco->setCaption(QString());
    lblDescricaoAgencia->setCaption(QString());
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit() {
    Lb_Instrucao->setCaption(kNenhum);
    const QString codigo = Edit_Instrucao->text().trimmed();
    if (codigo.isEmpty())
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2360*/ I.campo_modificacao, I.descricao,\n"
        "       PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(I.CODIGO_INSTRUCAO_COBRANCA) PERMISSAO\n"
        "  FROM TALDA_FIN.Instrucao_Cobranca I\n"
        " WHERE I.CODIGO_INSTRUCAO_COBRANCA = :codigo"));
    q.paramByName(QStringLiteral("codigo")).setAsInteger(numeroDe(codigo));
    q.open();
    if (q.isEmpty()) {
        plat::messageDlg(QStringLiteral("Instrução cobrança inválida !"), plat::MsgType::Error,
                         plat::Btn::Ok);
        Edit_Instrucao->setFocus();
        throw plat::SilentAbort();
    }
    const QString descricao = q.fieldByName(QStringLiteral("descricao")).asString();
    if (q.fieldByName(QStringLiteral("PERMISSAO")).asInteger() == 0) {
        plat::messageDlg(QStringLiteral("Operação não permitida! Usuário: \"") +
                             frame::CurrentDbUser() +
                             QStringLiteral("\", não tem permissão na instrução de cobrança: \"") +
                             descricao + QStringLiteral("\".  Por favor, verifique"),
                         plat::MsgType::Information, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    Lb_Instrucao->setCaption(descricao);
    if (q.fieldByName(QStringLiteral("campo_modificacao")).asString() != QLatin1String("I")) {
        Edit_Especie->clear();
        travaEdit(Edit_Especie, false);
        b_especie->setEnabled(false);
        Lb_Especie->setCaption(QString());
        EdtEmpresaLocal->clear();
        lblDescricaoEmpresaLocal->setCaption(QString());
        limpaConta();
        pnlContaCorrente->setVisible(false);
        if (ComboBox1->isEnabled() && ComboBox1->isVisible())
            ComboBox1->setFocus();
    } else {
        travaEdit(Edit_Especie, true);
        b_especie->setEnabled(true);
        if (Edit_Especie->isVisible())
            Edit_Especie->setFocus();
    }
}

void TF_Instrucao_Titulo::b_especieClick() {
    Edit_Especie->setFocus();
    const plat::Value v = pesquisa(
        QStringLiteral("SELECT /*PRG# 2360*/ E.id_especie_cobranca \"Código\", E.DESCRICAO "
                       "\"Descrição\"\n"
                       "  FROM TALDA_FIN.ESPECIE_COBRANCA E"),
        {}, 1, 2);
    if (v.isNull())
        return;
    Edit_Especie->setText(v.toString());
    Edit_EspecieExit();
}

void TF_Instrucao_Titulo::Edit_EspecieExit() {
    const QString codigo = Edit_Especie->text().trimmed();
    if (codigo.isEmpty()) {
        plat::messageDlg(QStringLiteral("É necessário selecionar uma Espécie Cobrança!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        Edit_Especie->setFocus();
        throw plat::SilentAbort();
    }
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT /*PRG# 2360*/ E.descricao, E.tipo, E.cobranca_eletronica\n"
                       "  FROM TALDA_FIN.Especie_Cobranca E WHERE E.id_especie_cobranca = :id"));
    q.paramByName(QStringLiteral("id")).setAsInteger(numeroDe(codigo));
    q.open();
    pnlContaCorrente->setVisible(false);
    const bool existe = !q.isEmpty();
    Lb_Especie->setCaption(existe ? q.fieldByName(QStringLiteral("descricao")).asString()
                                  : QString());
    if (existe && q.fieldByName(QStringLiteral("tipo")).asString() == QLatin1String("CO"))
        pnlContaCorrente->setVisible(true);
    if (!devolucao || !existe)
        return;

    const returns::TF_DevolucaoMercadoria* c = returns::F_DevolucaoMercadoria;
    if (!c)
        return;
    const bool eletronica = campo(&q, "cobranca_eletronica").toInt() == 1;
    const int tipo = c->RadioGroup1->itemIndex();
    const int extensao = c->RadioGroup2->itemIndex();
    const char* coluna = nullptr;
    if ((tipo == 0 && c->CheckBox1->isChecked()) || tipo == 6)
        coluna = eletronica ? "CLASSIFICACAO_COM_ENVIO" : "CLASSIFICACAO_SEM_ENVIO";
    else if ((tipo == 0 || tipo == 1) && extensao == 0)
        coluna = eletronica ? "codigo_instrucao_parcial" : "instrucao_parcial_deposito";
    else if ((tipo == 0 || tipo == 1) && extensao == 1)
        coluna = eletronica ? "codigo_instrucao_integral" : "instrucao_integral_deposito";
    if (tipo == 8)
        coluna = eletronica ? "devolucao_outra_venda_c_envio" : "devolucao_outra_venda_s_envio";
    if (!coluna)
        return;
    const plat::Value instrucao = campo(Q_Parametros_Financeiro.get(), coluna);
    Edit_Instrucao->setText(instrucao.isNull() ? QString() : instrucao.toString());
    const plat::Value descricao =
        instrucao.isNull()
            ? plat::Value()
            : frame::LookupValue(QStringLiteral("TALDA_FIN.INSTRUCAO_COBRANCA"),
                                 QStringLiteral("DESCRICAO"),
                                 QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QString(), instrucao);
    Lb_Instrucao->setCaption(descricao.isNull() ? QString() : descricao.toString());
}

void TF_Instrucao_Titulo::Pesquisa_Empresa_Local(bool pesquisar) {
    if (pesquisar && b_pesquisaEmpresaLocal->isEnabled()) {
        const plat::Value v = pesquisa(
            QStringLiteral("SELECT /*PRG# 2360*/ E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL "
                           "\"Razão Social\"\n"
                           "  FROM TALDA_fis.empresa E ORDER BY E.CODIGO_EMPRESA"),
            {}, 1, 2);
        if (!v.isNull())
            EdtEmpresaLocal->setText(v.toString());
    }
    const QString codigo = EdtEmpresaLocal->text().trimmed();
    if (codigo.isEmpty())
        return;
    const plat::Value nome =
        frame::LookupValue(QStringLiteral("TALDA_fis.empresa"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("CODIGO_EMPRESA"), QString(),
                           plat::Value(static_cast<long long>(numeroDe(codigo))));
    if (!nome.isNull()) {
        lblDescricaoEmpresaLocal->setCaption(nome.toString());
        B_PesquisaClick();
        return;
    }
    plat::messageBox(QStringLiteral("Empresa Local não cadastrada!"), kAtencao,
                     plat::MsgType::Warning, plat::Btn::Ok);
    lblDescricaoEmpresaLocal->setCaption(QString());
    if (EdtEmpresaLocal->isEnabled() && EdtEmpresaLocal->isVisible())
        EdtEmpresaLocal->setFocus();
}

namespace {

const char* const kContas =
    "SELECT /*PRG# 2360*/ C.NUMERO_CONTA \"Número\", C.NOME \"Descrição\", B.CODIGO_BANCO "
    "\"Banco\",\n"
    "       B.NOME \"Nome Banco\", A.CODIGO_AGENCIA \"Agência\", A.NOME \"Nome Agência\",\n"
    "       C.SEQUENCIAL_CONTA_CORRENTE \"Chave\"\n"
    "  FROM TALDA_fin.conta_corrente C\n"
    "  JOIN TALDA_fin.agencia A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
    "  JOIN TALDA_fin.banco B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
    " WHERE B.CODIGO_BANCO = :banco\n"
    "   AND (C.CODIGO_EMPRESA = :empresa_local\n"
    "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALDA_fis.filial F\n"
    "                                 WHERE F.CODIGO_EMPRESA_FILIAL = :empresa_local))\n"
    " ORDER BY B.CODIGO_BANCO, C.NUMERO_CONTA";

}  // namespace

// The key of the account chosen in the list (0 when cancelled).
plat::Value TF_Instrucao_Titulo::escolheConta(const QString& numero, qint64 chave, qint64 banco,
                                              qint64 empresa, bool todos) {
    plat::Query q;
    q.sql().setText(QStringLiteral("SELECT X.\"Chave\" FROM (") + QString::fromUtf8(kContas) +
                    QStringLiteral(") X\n WHERE (X.\"Número\" = :numero OR :todos = 1)\n"
                                   "   AND (X.\"Chave\" = :chave OR :chave = 0)"));
    q.paramByName(QStringLiteral("banco")).setAsInteger(banco);
    q.paramByName(QStringLiteral("empresa_local")).setAsInteger(empresa);
    q.paramByName(QStringLiteral("numero")).setAsString(numero);
    q.paramByName(QStringLiteral("todos")).setAsInteger(todos ? 1 : 0);
    q.paramByName(QStringLiteral("chave")).setAsInteger(chave);
    q.open();
    q.fetchAll();
    if (q.isEmpty())
        return {};
    if (q.recordCount() == 1)
        return q.field(0).value();
    const plat::Value v =
        pesquisa(QString::fromUtf8(kContas),
                 {{QStringLiteral("banco"), plat::Value(static_cast<long long>(banco))},
                  {QStringLiteral("empresa_local"), plat::Value(static_cast<long long>(empresa))}},
                 7, 1);
    return v.isNull() ? plat::Value(0) : v;
}

bool TF_Instrucao_Titulo::Valida_Conta_Corrente(bool pesquisar) {
    const QString especie = Edit_Especie->text().trimmed();
    if (especie.isEmpty()) {
        plat::messageBox(QStringLiteral("Informe a Epécie de Cobrança!"), kAtencao,
                         plat::MsgType::Warning, plat::Btn::Ok);
        if (Edit_Especie->isEnabled() && Edit_Especie->isVisible())
            Edit_Especie->setFocus();
        return false;
    }
    plat::Query e;
    e.sql().setText(
        QStringLiteral("SELECT /*PRG# 2360*/ codigo_banco FROM TALDA_fin.especie_cobranca\n"
                       " WHERE id_especie_cobranca = :id"));
    e.paramByName(QStringLiteral("id")).setAsInteger(numeroDe(especie));
    e.open();
    if (e.isEmpty()) {
        plat::messageBox(QStringLiteral("Espécie de Cobrança não cadastrada!"), kAtencao,
                         plat::MsgType::Warning, plat::Btn::Ok);
        return false;
    }
    if (e.field(0).isNull()) {
        plat::messageBox(QStringLiteral("Banco não informado na Epécie de Cobrança!"), kAtencao,
                         plat::MsgType::Warning, plat::Btn::Ok);
        return false;
    }
    const qint64 banco = e.field(0).asInteger();
    if (EdtEmpresaLocal->text().trimmed().isEmpty()) {
        plat::messageBox(QStringLiteral("Informe a Empresa Local!"), kAtencao,
                         plat::MsgType::Information, plat::Btn::Ok);
        return false;
    }
    const qint64 empresa = numeroDe(EdtEmpresaLocal->text());
    plat::Value chave(0);
    if (pesquisar && b_pesquisaContaCorrente->isEnabled()) {
        const plat::Value v = pesquisa(
            QString::fromUtf8(kContas),
            {{QStringLiteral("banco"), plat::Value(static_cast<long long>(banco))},
             {QStringLiteral("empresa_local"), plat::Value(static_cast<long long>(empresa))}},
            7, 1);
        chave = v.isNull() ? plat::Value(0) : v;
    }
    const QString numero = EdtContaCorrente->text().trimmed();
    if (numero.isEmpty() && !pesquisar) {
        plat::messageBox(QStringLiteral("Conta Corrente não Informada!\nPreenchimento obrigatório "
                                        "para Instruções de alteração de Espécie de Cobrança."),
                         kAtencao, plat::MsgType::Warning, plat::Btn::Ok);
        if (EdtContaCorrente->isEnabled() && EdtContaCorrente->isVisible())
            EdtContaCorrente->setFocus();
        return false;
    }
    const bool todos = pesquisar || plat::fmt::strToFloat(numero).value_or(0) == 0;
    const plat::Value escolhida = escolheConta(numero, chave.toInt(), banco, empresa, todos);
    if (escolhida.isNull()) {
        lblDescricaoContaCorrente->setCaption(QString());
        lblDescricaoBanco->setCaption(QString());
        lblDescricaoAgencia->setCaption(QString());
        plat::messageBox(QStringLiteral("Conta Corrente não cadastrada ou não pertence ao banco da "
                                        "Espécie de Cobrança!"),
                         kAtencao, plat::MsgType::Warning, plat::Btn::Ok);
        if (EdtContaCorrente->isEnabled() && EdtContaCorrente->isVisible())
            EdtContaCorrente->setFocus();
        return false;
    }
    TContaCorrente& c = *contaCorrenteSelecionada;
    c.carregaDados(escolhida.toDouble());
    if (c.getSequencialContaCorrente() <= 0)
        return false;
    lblDescricaoContaCorrente->setCaption(c.descricaoConta);
    lblDescricaoBanco->setCaption(QString::number(qint64(c.codigoBanco)) + QStringLiteral(" - ") +
                                  c.nomeBanco);
    lblDescricaoAgencia->setCaption(c.codigoAgencia + QStringLiteral(" - ") + c.nomeAgencia);
    EdtContaCorrente->setText(QString::number(qint64(c.numeroConta)));
    return true;
}

}  // namespace settlement
