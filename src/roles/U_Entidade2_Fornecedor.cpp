/*
 * Edits the open party's supplier row on a tabbed screen and refuses an unfit row before it is
 * written. The constructor builds the query, the controls and the tab objects, opens the row and
 * then has the tabs load. Exit handlers keep the joined descriptions in step while the row is in
 * edit. A save goes through papel_: preparaGravacao copies the party's identity into the row, and
 * QryFornecedorBeforePost checks it and turns typed codes into stored keys. Where a stored
 * supplier is needed first, GravaAntesDoSatelite saves a pending or absent row.
 */
#include "roles/U_Entidade2_Fornecedor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/ChavePix.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "roles/DireitoFornecedor.h"
#include "ui/Application.h"

namespace roles {

// Set by CriaTelaFornecedor and cleared when the screen goes, so it may be null at any other time.
TF_Entidade2_Fornecedor* F_Entidade2_Fornecedor = nullptr;

namespace {

// The columns the screen writes; ID_ENTIDADE and CODIGO_FORNECEDOR only when
// the row is inserted.
const QStringList kChaveFornecedor = {QStringLiteral("ID_ENTIDADE"),
                                      QStringLiteral("CODIGO_FORNECEDOR")};
// Shared by the SELECT, the INSERT and the UPDATE, so a column added here is read and written in
// one step. Joined fields such as CONTA or DESCRICAO_BANCO must stay out: each name here is read
// from FORNECEDOR and written back to it.
const QStringList kColunasFornecedor = {"TIPO_PESSOA",
                                        "CGC",
                                        "INSCRICAO_ESTADUAL",
                                        "RAZAO_SOCIAL",
                                        "NOME_FANTASIA",
                                        "CEP",
                                        "ENDERECO",
                                        "NUMERO",
                                        "BAIRRO",
                                        "CIDADE",
                                        "UF",
                                        "CAIXA_POSTAL",
                                        "E_MAIL",
                                        "FONE",
                                        "FAX",
                                        "CGC_MATRIZ",
                                        "NOME_VENDEDOR",
                                        "FORMA_LANCAMENTO",
                                        "CODIGO_BANCO",
                                        "CODIGO_AGENCIA",
                                        "DIGITO_AGENCIA",
                                        "CONTA_CORRENTE_FORNECEDOR",
                                        "DIGITO_CONTA_CORRENTE",
                                        "TIPO_CONTA",
                                        "TIPO_CHAVE",
                                        "CHAVE_PIX",
                                        "ID_LAYOUT_ORDEM_COMPRA",
                                        "ID_TIPO_FORNECEDOR",
                                        "FORMA_ENVIO_COTACAO",
                                        "ORGAO_EMISSOR_RG",
                                        "NUMERO_INSCRICAO_INSS",
                                        "CBO",
                                        "SITUACAO",
                                        "SUJEITO_PRAZO_FIXO_VECTO",
                                        "TIPO_FORNECEDOR",
                                        "FORMA_CALCULO_DIFAL",
                                        "SUJEITO_RETENCAO_IVA",
                                        "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
                                        "PREVIDENCIA_SOBRE_RECEITA_BRU",
                                        "NATUREZA_ESTABELECIMENTO",
                                        "PRECO_JUSTO",
                                        "QUALIDADE",
                                        "PONTUALIDADE",
                                        "ATENDIMENTO",
                                        "INDICE_DESEMPENHO",
                                        "CHEQUE_DEVOLVIDO",
                                        "CHEQUE_ROUBADO",
                                        "PROTESTO",
                                        "ACAO_JUDICIAL",
                                        "PONTUALIDADE_PAGTOS",
                                        "BALANCO_ATUAL",
                                        "BALANCO_ULTIMO",
                                        "BALANCO_PENULTIMO",
                                        "ORGAO_SANITARIO",
                                        "SIF",
                                        "FORMA_RECEPCAO_PROD_MAT",
                                        "ID_LAYOUT_ARQUIVO_EXP_REC",
                                        "ID_LAYOUT_ETIQUETA_TERCEIROS",
                                        "CODIGO_CONTA_CONTABIL",
                                        "ID_HISTORICO"};

// Builds the column list from the same two lists that the write statements use, so that each
// parameter they need has a field in the result.
QString selectFornecedor() {
    QStringList lista;
    for (const QString& c : kChaveFornecedor + kColunasFornecedor) {
        // A raw-material supplier with an inspection number and no agency
        // stored is under the federal service.
        if (c == QLatin1String("ORGAO_SANITARIO")) {
            // Type P with SIF "123" and no agency stored reads as 'SIF', while type M in the same
            // state stays null. The alias keeps the column's own name, so the control and the
            // write statements find the value. It reaches the table only when the row is saved.
            lista << QStringLiteral(
                "COALESCE(F.ORGAO_SANITARIO, CASE WHEN F.TIPO_FORNECEDOR = 'P' AND "
                "NULLIF(TRIM(F.SIF), '') IS NOT NULL THEN 'SIF' END) AS ORGAO_SANITARIO");
        } else {
            // The prefix is needed because the joined tables share names with this one, such as
            // CODIGO_BANCO and ID_HISTORICO, and a bare name would be ambiguous.
            lista << QStringLiteral("F.") + c;
        }
    }
    // Left joins keep the supplier when it has no bank, account, type or layout. Both markers are
    // filled by a single arg call, which does not look for markers again in the text it has just
    // inserted.
    return QStringLiteral(
               "SELECT %1,\n"
               "       CC.CONTA, CC.DESCRICAO AS DESCRICAO_CONTA,\n"
               "       H.CODIGO_HISTORICO, H.DESCRICAO AS DESCRICAO_HISTORICO,\n"
               "       LO.DESCRICAO AS LAYOUT_ORDEM_COMPRA,\n"
               "       TF.CODIGO_TIPO_FORNECEDOR, TF.DESCRICAO,\n"
               "       B.NOME AS DESCRICAO_BANCO,\n"
               "       LA.DESCRICAO AS DESCRICAO_MODELO_ARQUIVO,\n"
               "       LE.DESCRICAO AS DESCRICAO_MODELO_ETIQUETA,\n"
               "       %2 AS DESC_FORMA_RECEPCAO_PROD_MAT\n"
               "  FROM TALDA_MAT.FORNECEDOR F\n"
               "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CC\n"
               "    ON CC.CODIGO_CONTA_CONTABIL = F.CODIGO_CONTA_CONTABIL\n"
               "  LEFT JOIN TALDA_FIS.HISTORICO H ON H.ID_HISTORICO = F.ID_HISTORICO\n"
               "  LEFT JOIN TALDA_MAT.LAYOUT_ORDEM_COMPRA LO\n"
               "    ON LO.ID_LAYOUT_ORDEM_COMPRA = F.ID_LAYOUT_ORDEM_COMPRA\n"
               "  LEFT JOIN TALDA_MAT.TIPO_FORNECEDOR TF\n"
               "    ON TF.ID_TIPO_FORNECEDOR = F.ID_TIPO_FORNECEDOR\n"
               "  LEFT JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = F.CODIGO_BANCO\n"
               "  LEFT JOIN TALDA_VEN.LAYOUT_ARQUIVO_EXP_REC LA\n"
               "    ON LA.ID_LAYOUT_ARQUIVO_EXP_REC = F.ID_LAYOUT_ARQUIVO_EXP_REC\n"
               "  LEFT JOIN TALDA_VEN.LAYOUT_ETIQUETA_TERCEIROS LE\n"
               "    ON LE.ID_LAYOUT_ETIQUETA_TERCEIROS = F.ID_LAYOUT_ETIQUETA_TERCEIROS\n"
               " WHERE F.ID_ENTIDADE = :ID_ENTIDADE")
        .arg(lista.join(QStringLiteral(", ")),
             SqlTextoFormaRecepcao(QStringLiteral("F.FORMA_RECEPCAO_PROD_MAT")));
}

QString insertFornecedor() {
    QStringList valores;
    for (const QString& c : kChaveFornecedor + kColunasFornecedor) {
        // A null form of calculation is stored as 'U', but only on insert; the update writes the
        // field as it stands. The CAST gives the parameter a type of its own even when its value
        // is null.
        valores << (c == QLatin1String("FORMA_CALCULO_DIFAL")
                        ? QStringLiteral("COALESCE(CAST(:FORMA_CALCULO_DIFAL AS varchar), 'U')")
                        : QLatin1Char(':') + c);
    }
    // Names and values both come from the two lists joined in the same order, so each value meets
    // its column by position.
    return QStringLiteral("INSERT INTO TALDA_MAT.FORNECEDOR (%1)\nVALUES (%2)")
        .arg((kChaveFornecedor + kColunasFornecedor).join(QStringLiteral(", ")),
             valores.join(QStringLiteral(", ")));
}

// The party key and the supplier code are not in the SET list, so a value put in those fields
// later does not reach a stored row. copiaIdentidade sets ID_ENTIDADE on each save and relies on
// nothing more than the insert for it.
QString modifyFornecedor() {
    QStringList pares;
    for (const QString& c : kColunasFornecedor)
        pares << c + QStringLiteral(" = :") + c;
    return QStringLiteral(
               "UPDATE TALDA_MAT.FORNECEDOR\n   SET %1\n WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE")
        .arg(pares.join(QStringLiteral(",\n       ")));
}

// Text made only of spaces counts as missing, so a blank cannot pass a check for a required field.
// A stored 0 counts as a value.
bool semValor(plat::DataSet& q, const char* campo) {
    return Campo(q, campo).asString().trimmed().isEmpty();
}

// The lists itens and valores pair by position, so the third item stores the third value, and both
// must have the same length. The caption is decoded as UTF-8 because captions carry accents;
// control and column names are plain ASCII.
plat::DBRadioGroup* radioFornecedor(QWidget* pai, plat::DataSource* ds, const char* nome,
                                    const char* legenda, const char* campo,
                                    const QStringList& itens, const QStringList& valores,
                                    int colunas) {
    auto* g = new plat::DBRadioGroup(QString::fromLatin1(nome), QString::fromUtf8(legenda), pai);
    g->setItems(itens, colunas);
    g->values = valores;
    g->setDataField(ds, QString::fromLatin1(campo));
    return g;
}

plat::DBCheckBox* marcaFornecedor(QWidget* pai, plat::DataSource* ds, const char* nome,
                                  const char* legenda, const char* campo) {
    auto* c = new plat::DBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(legenda), pai);
    // The same 1 and 0 that QryFornecedorAfterInsert gives the flags of a new row.
    c->valueChecked = QStringLiteral("1");
    c->valueUnchecked = QStringLiteral("0");
    c->setDataField(ds, QString::fromLatin1(campo));
    return c;
}

plat::DBEdit* caixaFornecedor(QWidget* pai, plat::DataSource* ds, const char* nome,
                              const char* campo) {
    auto* e = new plat::DBEdit(QString::fromLatin1(nome), pai);
    e->setDataField(ds, QString::fromLatin1(campo));
    return e;
}

plat::DBText* descricaoFornecedor(QWidget* pai, plat::DataSource* ds, const char* nome,
                                  const char* campo) {
    auto* t = new plat::DBText(QString::fromLatin1(nome), pai);
    t->setDataField(ds, QString::fromLatin1(campo));
    Destaca(t);
    return t;
}

plat::SpeedButton* botaoPesquisaFornecedor(QWidget* pai, const char* nome) {
    return new plat::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), pai);
}

// The longest PIX key of each type: a phone with "+55", a CPF or CNPJ in
// digits, a random key, an e-mail address.
int tamanhoDaChave(const QString& tipo) {
    // A phone takes 3 characters for "+55", 2 for the area and 9 for the number, which makes 14; a
    // CNPJ has 14 digits and a CPF, with 11, fits below that. The e-mail limit of 77 also serves
    // an empty or unknown type.
    if (tipo == QLatin1String("01") || tipo == QLatin1String("03"))
        return 14;
    return tipo == QLatin1String("04") ? 40 : 77;
}

bool paisComRetencaoIva() {
    // Both handlers of a new row ask this question, so the starting IVA flag depends on one
    // comparison with the configured country.
    return frame::ConfigValue(QStringLiteral("CODIGO_PAIS_EMPRESA")).toString() ==
           QLatin1String("5860");
}

}  // namespace

// Needs the party loaded in the entity detail, because the constructor reads its ID_ENTIDADE at
// once.
plat::Form* CriaTelaFornecedor() {
    F_Entidade2_Fornecedor = plat::Form::create<TF_Entidade2_Fornecedor>(nullptr);
    return F_Entidade2_Fornecedor;
}

void RegistraTelaFornecedor() {
    registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Fornecedor"), &CriaTelaFornecedor);
}

TF_Entidade2_Fornecedor::TF_Entidade2_Fornecedor(QWidget* owner) : TF_TelaPapel(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor"));
    setCaption(QStringLiteral("Fornecedor"));
    // Read ahead of montaTela, which passes the mask to the edit of the head office's CNPJ.
    MASK_CNPJ = frame::ConfigValue(QStringLiteral("mascara_cnpj")).toString();
    montaConsulta();
    montaTela();
    // Listening starts once the controls exist, since ajustaAgencia uses edtAgencia. The arguments
    // are ignored: any event of the source is reason enough to look at the bank again. The
    // returned handle is kept for the destructor.
    escutaAgencia_ =
        DsFornecedor.listen([this](plat::DataEvent, plat::Field*) { ajustaAgencia(); });
    PageControl1->setActivePage(TS_Informacoes);
    QryFornecedor.paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(Campo(EntidadeAberta().qryEntidade, "ID_ENTIDADE").value());
    QryFornecedor.open();
    // Without a row there is no field value for the boxes to show, so they are set to unchecked by
    // hand.
    if (QryFornecedor.isEmpty()) {
        cbRetencaoIVA->setChecked(false);
        cbLiminar->setChecked(false);
    }
    // The tabs are opened after the supplier's row, because they work on this screen or on its
    // query and need to find the party's supplier in place.
    Recebimento->Abre();
    Fornecimento->Abre();
    Bloqueio->Abre();
    Armazem->Abre();
    ContasBancarias->Abre();
    Contabilidade->Abre();
    FirstTabField = edtCGCMatriz;
}

TF_Entidade2_Fornecedor::~TF_Entidade2_Fornecedor() {
    // The listener holds a pointer to this screen. Left in place, an event raised while the
    // members are being destroyed would call ajustaAgencia on controls that may be gone.
    DsFornecedor.unlisten(escutaAgencia_);
    if (F_Entidade2_Fornecedor == this)
        F_Entidade2_Fornecedor = nullptr;
}

void TF_Entidade2_Fornecedor::montaConsulta() {
    QryFornecedor.setName(QStringLiteral("QryFornecedor"));
    QryFornecedor.sql().setText(selectFornecedor());
    UpdFornecedor.insertSql().setText(insertFornecedor());
    UpdFornecedor.modifySql().setText(modifyFornecedor());
    UpdFornecedor.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    QryFornecedor.setCachedUpdates(true);
    QryFornecedor.setUpdateObject(&UpdFornecedor);
    // A new row gets its defaults from two handlers, and some fields are set in both. Keep those
    // alike: FORMA_CALCULO_DIFAL is U in each, and SUJEITO_RETENCAO_IVA follows paisComRetencaoIva
    // in each.
    QryFornecedor.onNewRecord = [this](plat::DataSet&) { QryFornecedorNewRecord(); };
    QryFornecedor.afterInsert = [this](plat::DataSet&) { QryFornecedorAfterInsert(); };
    QryFornecedor.beforePost = [this](plat::DataSet&) { QryFornecedorBeforePost(); };
    MostraErroGravacao(QryFornecedor);
    // Registered with papel_, so that GravaFornecedor and B_GravaClick, which both save through
    // it, need not copy the party's identity themselves.
    papel_.AoGravar([this] { preparaGravacao(); });

    Q_NaturezaEstabelecimento.setName(QStringLiteral("Q_NaturezaEstabelecimento"));
    // A fixed list written as VALUES, so the combo can treat it like a look-up table. Code 0
    // carries an empty text, and a new row starts with 0, so the combo then shows a blank.
    Q_NaturezaEstabelecimento.sql().setText(
        QStringLiteral("SELECT CAST(N.CODIGO AS numeric) AS CODIGO, N.TEXTO FROM (VALUES (0, ''),\n"
                       "       (1, 'Distribuidor'), (2, 'Fabricante'), (3, 'Operador Logístico'),\n"
                       "       (4, 'Importador')) AS N (CODIGO, TEXTO) ORDER BY N.CODIGO"));
}

void TF_Entidade2_Fornecedor::montaTela() {
    resize(760, 620);
    // Made first because AbaBloqueioFornecedor, created further down, is handed this button.
    B_BloquearCompra = ToolBar1->insertButton(
        QStringLiteral("B_BloquearCompra"), QStringLiteral("&Bloquear Compra"),
        QStringLiteral("Bloqueia as compras do fornecedor"), nullptr);
    lblEntidade = new plat::DBText(QStringLiteral("lblEntidade"), body());
    lblEntidade->setDataField(&EntidadeAberta().dsEntidade, QStringLiteral("DESCRICAO_ENTIDADE"));
    Destaca(lblEntidade);
    bodyLayout()->addWidget(lblEntidade);

    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    // Tabs appear in the order of these calls, and each page must exist before the object or
    // function that fills it.
    const auto aba = [this](const char* nome, const char* legenda) {
        return PageControl1->addPage(QString::fromLatin1(nome), QString::fromUtf8(legenda));
    };
    TS_Informacoes = aba("TS_Informacoes", "Informações");
    TS_Recebimento = aba("TS_Recebimento", "Recebimento");
    TS_Fiscal = aba("TS_Fiscal", "Fiscal");
    TS_Indices = aba("TS_Indices", "Índices de desempenho");
    TS_Fornecimento = aba("TS_Fornecimento", "Fornecimento");
    TS_Contabilidade = aba("TS_Contabilidade", "Contabilidade");
    TS_HistoricoBloqueio = aba("TS_HistoricoBloqueio", "Histórico de bloqueio");
    TS_Ocorrencia = aba("TS_Ocorrencia", "Ocorrência");
    TS_Armazem = aba("TS_Armazem", "Armazém");
    TS_ContasBancarias = aba("TS_ContasBancarias", "Contas Bancárias");
    bodyLayout()->addWidget(PageControl1, 1);
    montaInformacoes(TS_Informacoes);
    // The supplier type group, made just above in montaInformacoes, calls this object when it
    // changes. It therefore has to exist before the constructor opens the query and values start
    // to reach the controls.
    Recebimento = std::make_unique<AbaRecebimento>(TS_Recebimento, QryFornecedor, DsFornecedor);
    Fornecimento = std::make_unique<AbaFornecimento>(TS_Fornecimento, *this);
    montaFiscal(TS_Fiscal);
    montaIndices(TS_Indices);
    montaContabilidade(TS_Contabilidade);
    Bloqueio = std::make_unique<AbaBloqueioFornecedor>(B_BloquearCompra, TS_HistoricoBloqueio,
                                                       TS_Ocorrencia, *this);
    Armazem = std::make_unique<AbaArmazemFornecedor>(TS_Armazem, *this);
    ContasBancarias = std::make_unique<AbaContasBancarias>(TS_ContasBancarias, *this);
    // Hooked last, because PageControl1Change uses four of the tab objects. A page change raised
    // while the pages are being added would otherwise meet null pointers.
    PageControl1->onPageChange = [this](plat::PageControl&) { PageControl1Change(); };
}

void TF_Entidade2_Fornecedor::montaInformacoes(QWidget* pagina) {
    plat::DataSource* ds = &DsFornecedor;
    auto* coluna = new QVBoxLayout(pagina);
    auto* grade = new QGridLayout;
    coluna->addLayout(grade);
    int linha = 0;

    edtCGCMatriz = new registry::TDBMaskEdit(QStringLiteral("edtCGCMatriz"), pagina);
    edtCGCMatriz->setEditMask(MASK_CNPJ);
    edtCGCMatriz->setCharCase(plat::CharCase::Upper);
    edtCGCMatriz->setDataField(ds, QStringLiteral("CGC_MATRIZ"));
    registry::LinhaGrade(grade, linha, QStringLiteral("CNPJ da Matriz"), {edtCGCMatriz});
    edtVendedor = caixaFornecedor(pagina, ds, "edtVendedor", "NOME_VENDEDOR");
    edtVendedor->setCharCase(plat::CharCase::Upper);
    registry::LinhaGrade(grade, linha, QStringLiteral("Vendedor"), {edtVendedor});

    // The stored letters are the ones confereBancoEPix tests: D asks for bank data, P for a PIX
    // key and B for neither.
    rgFormaLancamento =
        radioFornecedor(pagina, ds, "rgFormaLancamento", "Forma de Pagamento", "FORMA_LANCAMENTO",
                        {"Depósito", "Boleto Bancário", "PIX"}, {"D", "B", "P"}, 3);
    // A widget placed straight into the grid advances linha here by hand; rows made by LinhaGrade
    // are given the same counter. Forgetting the increment would put the next row on top of this
    // one.
    grade->addWidget(rgFormaLancamento, linha++, 0, 1, 4);

    edtBanco = caixaFornecedor(pagina, ds, "edtBanco", "CODIGO_BANCO");
    edtBanco->setMaxLength(3);
    btnBanco = botaoPesquisaFornecedor(pagina, "btnBanco");
    txtBanco = descricaoFornecedor(pagina, ds, "txtBanco", "DESCRICAO_BANCO");
    registry::LinhaGrade(grade, linha, QStringLiteral("Banco"), {edtBanco, btnBanco, txtBanco});
    // A typed code and a searched one both end in BancoExit, so the bank's name follows either
    // way.
    LigaPesquisa(
        edtBanco, btnBanco, [this] { pesquisaBanco(); }, [this] { BancoExit(); });
    edtAgencia = caixaFornecedor(pagina, ds, "edtAgencia", "CODIGO_AGENCIA");
    edtDigitoAgencia = caixaFornecedor(pagina, ds, "edtDigitoAgencia", "DIGITO_AGENCIA");
    edtDigitoAgencia->setMaxLength(10);
    registry::LinhaGrade(grade, linha, QStringLiteral("Agência"), {edtAgencia, edtDigitoAgencia});
    edtConta = caixaFornecedor(pagina, ds, "edtConta", "CONTA_CORRENTE_FORNECEDOR");
    edtDigitoConta = caixaFornecedor(pagina, ds, "edtDigitoConta", "DIGITO_CONTA_CORRENTE");
    edtDigitoConta->setMaxLength(10);
    registry::LinhaGrade(grade, linha, QStringLiteral("Conta"), {edtConta, edtDigitoConta});
    // Value 1 is Conta Corrente, which is what QryFornecedorNewRecord gives a new row.
    rgTipoConta = radioFornecedor(pagina, ds, "rgTipoConta", "Tipo de Conta", "TIPO_CONTA",
                                  {"Conta Corrente", "Conta Poupança"}, {"1", "2"}, 2);
    grade->addWidget(rgTipoConta, linha++, 0, 1, 4);

    // These codes also drive tamanhoDaChave, the filter on typed characters and the validation, so
    // a new type needs a place in each of them.
    rgTipoChave = radioFornecedor(pagina, ds, "rgTipoChave", "Tipo Chave Pix", "TIPO_CHAVE",
                                  {"Telefone", "E-mail", "CPF/CNPJ", "Chave Aleatória"},
                                  {"01", "02", "03", "04"}, 4);
    rgTipoChave->onChange = [this](QWidget&) { rgTipoChaveClick(); };
    grade->addWidget(rgTipoChave, linha++, 0, 1, 4);
    mmChavePix = new plat::DBMemo(QStringLiteral("mmChavePix"), pagina);
    mmChavePix->wantReturns = false;
    mmChavePix->setFixedHeight(48);
    mmChavePix->setDataField(ds, QStringLiteral("CHAVE_PIX"));
    // The key is guarded twice: each character as it is typed, and the whole text on leaving. The
    // second check also catches text that was pasted in.
    mmChavePix->onKeyPress = [this](QWidget&, QChar& key) { ChavePixKeyPress(key); };
    mmChavePix->onExit = [this](QWidget&) { ChavePixExit(); };
    registry::LinhaGrade(grade, linha, QStringLiteral("Chave Pix"), {mmChavePix});

    edtLayoutOrdem = caixaFornecedor(pagina, ds, "edtLayoutOrdem", "ID_LAYOUT_ORDEM_COMPRA");
    btnLayoutOrdem = botaoPesquisaFornecedor(pagina, "btnLayoutOrdem");
    txtLayoutOrdem = descricaoFornecedor(pagina, ds, "txtLayoutOrdem", "LAYOUT_ORDEM_COMPRA");
    registry::LinhaGrade(grade, linha, QStringLiteral("Layout da Ordem de Compra"),
                         {edtLayoutOrdem, btnLayoutOrdem, txtLayoutOrdem});
    LigaPesquisa(
        edtLayoutOrdem, btnLayoutOrdem, [this] { pesquisaLayoutOrdem(); },
        [this] { LayoutOrdemExit(); });
    // Bound to the type's code from the joined table; confereTipo turns it into the
    // ID_TIPO_FORNECEDOR that is stored.
    edtTipo = caixaFornecedor(pagina, ds, "edtTipo", "CODIGO_TIPO_FORNECEDOR");
    btnTipo = botaoPesquisaFornecedor(pagina, "btnTipo");
    txtTipo = descricaoFornecedor(pagina, ds, "txtTipo", "DESCRICAO");
    registry::LinhaGrade(grade, linha, QStringLiteral("Tipo"), {edtTipo, btnTipo, txtTipo});
    LigaPesquisa(
        edtTipo, btnTipo, [this] { pesquisaTipo(); }, [this] { TipoExit(); });
    rgFormaEnvioCotacao =
        radioFornecedor(pagina, ds, "rgFormaEnvioCotacao", "Formato Envio Cotação",
                        "FORMA_ENVIO_COTACAO", {"Impresso", "E-mail", "Web"}, {"F", "M", "W"}, 3);
    grade->addWidget(rgFormaEnvioCotacao, linha++, 0, 1, 4);

    // Holds the fields of a natural person; FormShow hides the whole panel unless the party's type
    // is F.
    pnlPessoaFisica = new plat::Panel(QStringLiteral("pnlPessoaFisica"), pagina);
    auto* pf = new QHBoxLayout(pnlPessoaFisica);
    edtOrgaoEmissorRG =
        caixaFornecedor(pnlPessoaFisica, ds, "edtOrgaoEmissorRG", "ORGAO_EMISSOR_RG");
    edtInss = new registry::TDBMaskEdit(QStringLiteral("edtInss"), pnlPessoaFisica);
    edtInss->setEditMask(QStringLiteral("999.99999.99-9;0;_"));
    edtInss->setDataField(ds, QStringLiteral("NUMERO_INSCRICAO_INSS"));
    pf->addWidget(new plat::Label(QStringLiteral("lblOrgaoEmissorRG"),
                                  QStringLiteral("Órgão Emissor RG"), pnlPessoaFisica));
    pf->addWidget(edtOrgaoEmissorRG);
    pf->addWidget(new plat::Label(QStringLiteral("lblInss"), QStringLiteral("Nº Inscrição INSS"),
                                  pnlPessoaFisica));
    pf->addWidget(edtInss);
    grade->addWidget(pnlPessoaFisica, linha++, 0, 1, 4);
    // A separate group from the panel above because its condition differs: FormShow also asks
    // whether payroll is in use.
    gbSefip = new plat::GroupBox(QStringLiteral("gbSefip"), QStringLiteral("SEFIP"), pagina);
    auto* sefip = new QHBoxLayout(gbSefip);
    edtCBO = new registry::TDBMaskEdit(QStringLiteral("edtCBO"), gbSefip);
    edtCBO->setEditMask(QStringLiteral("9999-99;0;_"));
    edtCBO->setDataField(ds, QStringLiteral("CBO"));
    sefip->addWidget(new plat::Label(QStringLiteral("lblCBO"), QStringLiteral("CBO"), gbSefip));
    sefip->addWidget(edtCBO);
    grade->addWidget(gbSefip, linha++, 0, 1, 4);

    rgSituacao = radioFornecedor(pagina, ds, "rgSituacao", "Situação", "SITUACAO",
                                 {"Ativo", "Inativo"}, {"A", "I"}, 2);
    rgTipoFornecedor =
        radioFornecedor(pagina, ds, "rgTipoFornecedor", "Tipo Fornecedor", "TIPO_FORNECEDOR",
                        {"Material", "Matéria-Prima"}, {"M", "P"}, 2);
    // The sanitary inspection fields depend on the supplier type, so they are adjusted as soon as
    // it changes and not only when the screen opens.
    rgTipoFornecedor->onChange = [this](QWidget&) { Recebimento->AjustaInspecaoSanitaria(); };
    // The two groups share a grid row, this one in columns 0 and 1 and the next in 2 and 3, so
    // linha moves on only after the second.
    grade->addWidget(rgSituacao, linha, 0, 1, 2);
    grade->addWidget(rgTipoFornecedor, linha++, 2, 1, 2);
    cbPrazoFixo =
        marcaFornecedor(pagina, ds, "cbPrazoFixo", "Sujeito a Prazos Fixos para Vencimentos",
                        "SUJEITO_PRAZO_FIXO_VECTO");
    cbPrazoFixo->setToolTip(QStringLiteral(
        "Os vencimentos dos títulos gerados através de Nota Entrada serão ajustados conforme "
        "prazo fixo estabelecido"));
    grade->addWidget(cbPrazoFixo, linha++, 0, 1, 4);
    coluna->addStretch();
}

void TF_Entidade2_Fornecedor::montaFiscal(QWidget* pagina) {
    plat::DataSource* ds = &DsFornecedor;
    auto* coluna = new QVBoxLayout(pagina);
    // U is the base taken once and D the double base; U is also what a new row, or a null on
    // insert, receives.
    rgFormaCalculoDifal = radioFornecedor(
        pagina, ds, "rgFormaCalculoDifal", "Forma Cálculo Difal", "FORMA_CALCULO_DIFAL",
        {"Base Única (Por Fora)", "Base Dupla (Por Dentro)"}, {"U", "D"}, 2);
    coluna->addWidget(rgFormaCalculoDifal);
    cbRetencaoIVA = marcaFornecedor(pagina, ds, "cbRetencaoIVA", "Sujeito a Retenção IVA",
                                    "SUJEITO_RETENCAO_IVA");
    cbLiminar = marcaFornecedor(pagina, ds, "cbLiminar",
                                "Possui liminar para excluir o ICMS e FECP da base do PIS/COFINS",
                                "LIMINAR_EXCLUIR_ICMS_BASE_PIS");
    cbPrevidencia = marcaFornecedor(pagina, ds, "cbPrevidencia",
                                    "Contribuinte da Previdência sobre a Receita Bruta",
                                    "PREVIDENCIA_SOBRE_RECEITA_BRU");
    for (QWidget* w : std::initializer_list<QWidget*>{cbRetencaoIVA, cbLiminar, cbPrevidencia})
        coluna->addWidget(w);
    auto* grade = new QGridLayout;
    int linha = 0;
    cbNatureza = new plat::DBLookupCombo(QStringLiteral("cbNatureza"), pagina);
    cbNatureza->setDataField(ds, QStringLiteral("NATUREZA_ESTABELECIMENTO"));
    // The combo stores CODIGO and shows TEXTO. Its list query is still closed at this point and is
    // opened by FormShow.
    cbNatureza->setListSource(&DS_NaturezaEstabelecimento, QStringLiteral("CODIGO"),
                              QStringLiteral("TEXTO"));
    registry::LinhaGrade(grade, linha, QStringLiteral("Natureza Estabelecimento"), {cbNatureza});
    coluna->addLayout(grade);
    coluna->addStretch();
}

void TF_Entidade2_Fornecedor::montaIndices(QWidget* pagina) {
    plat::DataSource* ds = &DsFornecedor;
    auto* coluna = new QVBoxLayout(pagina);
    auto* grade = new QGridLayout;
    coluna->addLayout(grade);
    int linha = 0;
    edtPrecoJusto = caixaFornecedor(pagina, ds, "edtPrecoJusto", "PRECO_JUSTO");
    edtQualidade = caixaFornecedor(pagina, ds, "edtQualidade", "QUALIDADE");
    edtPontualidade = caixaFornecedor(pagina, ds, "edtPontualidade", "PONTUALIDADE");
    edtAtendimento = caixaFornecedor(pagina, ds, "edtAtendimento", "ATENDIMENTO");
    edtIndice = caixaFornecedor(pagina, ds, "edtIndice", "INDICE_DESEMPENHO");
    // The total is bound like the four marks above it but cannot be typed. FormShow also disables
    // it after applying the screen's mode.
    edtIndice->setReadOnly(true);
    registry::LinhaGrade(grade, linha, QStringLiteral("Preço Justo"), {edtPrecoJusto});
    registry::LinhaGrade(grade, linha, QStringLiteral("Qualidade"), {edtQualidade});
    registry::LinhaGrade(grade, linha, QStringLiteral("Pontualidade"), {edtPontualidade});
    registry::LinhaGrade(grade, linha, QStringLiteral("Atendimento"), {edtAtendimento});
    registry::LinhaGrade(grade, linha, QStringLiteral("Total"), {edtIndice});
    cbChequeDevolvido =
        marcaFornecedor(pagina, ds, "cbChequeDevolvido", "Cheque Devolvido", "CHEQUE_DEVOLVIDO");
    cbChequeRoubado =
        marcaFornecedor(pagina, ds, "cbChequeRoubado", "Cheque Roubado", "CHEQUE_ROUBADO");
    cbProtesto = marcaFornecedor(pagina, ds, "cbProtesto", "Protesto", "PROTESTO");
    cbAcaoJudicial =
        marcaFornecedor(pagina, ds, "cbAcaoJudicial", "Ação Judicial", "ACAO_JUDICIAL");
    cbPontualidadePagtos = marcaFornecedor(pagina, ds, "cbPontualidadePagtos",
                                           "Pontualidade Pagamentos", "PONTUALIDADE_PAGTOS");
    for (QWidget* w : std::initializer_list<QWidget*>{
             cbChequeDevolvido, cbChequeRoubado, cbProtesto, cbAcaoJudicial, cbPontualidadePagtos})
        coluna->addWidget(w);
    // Shared by the three balance groups below and paired by position with the values: Bom is B,
    // Ruim R and Ótimo O. A new row starts with B in all three.
    const QStringList balancos = {QStringLiteral("Bom"), QStringLiteral("Ruim"),
                                  QStringLiteral("Ótimo")};
    const QStringList valores = {QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("O")};
    rgBalancoAtual = radioFornecedor(pagina, ds, "rgBalancoAtual", "Balanço Atual", "BALANCO_ATUAL",
                                     balancos, valores, 3);
    rgBalancoUltimo = radioFornecedor(pagina, ds, "rgBalancoUltimo", "Último Balanço",
                                      "BALANCO_ULTIMO", balancos, valores, 3);
    rgBalancoPenultimo = radioFornecedor(pagina, ds, "rgBalancoPenultimo", "Penúltimo Balanço",
                                         "BALANCO_PENULTIMO", balancos, valores, 3);
    for (QWidget* w :
         std::initializer_list<QWidget*>{rgBalancoAtual, rgBalancoUltimo, rgBalancoPenultimo})
        coluna->addWidget(w);
    coluna->addStretch();
}

void TF_Entidade2_Fornecedor::montaContabilidade(QWidget* pagina) {
    plat::DataSource* ds = &DsFornecedor;
    auto* coluna = new QVBoxLayout(pagina);
    auto* grade = new QGridLayout;
    coluna->addLayout(grade);
    int linha = 0;
    // The clerk sees the account's number, while the row stores its key. confereContaContabil
    // finds the key at each post, so changing the number alone is enough.
    edtContaContabil = caixaFornecedor(pagina, ds, "edtContaContabil", "CONTA");
    txtContaContabil = descricaoFornecedor(pagina, ds, "txtContaContabil", "DESCRICAO_CONTA");
    registry::LinhaGrade(grade, linha, QStringLiteral("Conta Contábil"),
                         {edtContaContabil, txtContaContabil});
    edtHistorico = caixaFornecedor(pagina, ds, "edtHistorico", "CODIGO_HISTORICO");
    txtHistorico = descricaoFornecedor(pagina, ds, "txtHistorico", "DESCRICAO_HISTORICO");
    registry::LinhaGrade(grade, linha, QStringLiteral("Histórico"), {edtHistorico, txtHistorico});
    // Created before the closing stretch, so that anything it adds to the column stays above the
    // empty space.
    Contabilidade = std::make_unique<AbaContabilidadeFornecedor>(*this, pagina, grade, coluna);
    coluna->addStretch();
}

// ---------------------------------------------------------------- the row

void TF_Entidade2_Fornecedor::QryFornecedorNewRecord() {
    // The values must be ones the radio groups know: M is Material, A is Ativo, W is Web and B is
    // Bom. A letter outside a group's list would match none of its items.
    plat::DataSet& q = QryFornecedor;
    Campo(q, "TIPO_FORNECEDOR").setValue(QStringLiteral("M"));
    Campo(q, "SITUACAO").setValue(QStringLiteral("A"));
    Campo(q, "TIPO_CONTA").setValue(1);
    for (const char* c : {"BALANCO_ATUAL", "BALANCO_ULTIMO", "BALANCO_PENULTIMO"})
        Campo(q, c).setValue(QStringLiteral("B"));
    for (const char* c : {"PRECO_JUSTO", "QUALIDADE", "PONTUALIDADE", "ATENDIMENTO"})
        Campo(q, c).setValue(0);
    Campo(q, "FORMA_ENVIO_COTACAO").setValue(QStringLiteral("W"));
    Campo(q, "FORMA_CALCULO_DIFAL").setValue(QStringLiteral("U"));
    if (paisComRetencaoIva())
        Campo(q, "SUJEITO_RETENCAO_IVA").setValue(1);
}

void TF_Entidade2_Fornecedor::QryFornecedorAfterInsert() {
    plat::DataSet& q = QryFornecedor;
    // The configuration holds the account's key, from which the number and description are
    // fetched. confereContaContabil looks the number up again at the post, so the configured
    // account must be active and without children, or the new supplier is refused.
    const plat::Value padrao = frame::ConfigValue(QStringLiteral("CONTA_CONTABIL_DEFAULT_FORNEC"));
    if (!padrao.isNull()) {
        auto conta = frame::LookupRow(QStringLiteral("TALDA_FIS.CONTA_CONTABIL"),
                                      QStringLiteral("CONTA, CODIGO_CONTA_CONTABIL, DESCRICAO"),
                                      QStringLiteral("CODIGO_CONTA_CONTABIL"), {}, padrao);
        // A configured key that matches no account sets nothing, and the row simply starts without
        // one.
        if (conta) {
            Campo(q, "CONTA").setAsString(conta->byName(QStringLiteral("CONTA")).asString());
            Campo(q, "CODIGO_CONTA_CONTABIL").setValue(padrao);
            Campo(q, "DESCRICAO_CONTA")
                .setAsString(conta->byName(QStringLiteral("DESCRICAO")).asString());
        }
    }
    Campo(q, "SUJEITO_RETENCAO_IVA").setValue(paisComRetencaoIva() ? 1 : 0);
    for (const char* c : {"SUJEITO_PRAZO_FIXO_VECTO", "PREVIDENCIA_SOBRE_RECEITA_BRU",
                          "LIMINAR_EXCLUIR_ICMS_BASE_PIS", "NATUREZA_ESTABELECIMENTO"})
        Campo(q, c).setValue(0);
    // B is Boleto Bancário, which needs neither bank data nor a PIX key, so a new row meets
    // confereBancoEPix without further typing.
    Campo(q, "FORMA_LANCAMENTO").setValue(QStringLiteral("B"));
    Campo(q, "FORMA_CALCULO_DIFAL").setValue(QStringLiteral("U"));
}

void TF_Entidade2_Fornecedor::recusa(const QString& mensagem, plat::TabSheet* aba, QWidget* foco) {
    // The page is brought forward before the focus is set, since a control on a hidden page cannot
    // take it. aborta comes last and must not return: callers such as confereModelos carry on
    // straight after this call and rely on it to stop the post.
    frame::erro(mensagem);
    PageControl1->setActivePage(aba);
    if (foco && foco->isEnabled())
        foco->setFocus();
    frame::aborta();
}

// The row is refused before anything is written: the first failing check
// tells its reason and leaves the clerk on its field.
void TF_Entidade2_Fornecedor::QryFornecedorBeforePost() {
    // The steps do more than check. They fill in the keys for account, history and supplier type,
    // so they must run on every post, whether or not the codes were changed.
    confereModelos();
    confereContaContabil();
    // A blank history code stores a null key without a look-up, so removing the code also removes
    // the link.
    Campo(QryFornecedor, "ID_HISTORICO")
        .setValue(semValor(QryFornecedor, "CODIGO_HISTORICO")
                      ? plat::Value()
                      : frame::LookupValue(QStringLiteral("TALDA_FIS.HISTORICO"),
                                           QStringLiteral("ID_HISTORICO"),
                                           QStringLiteral("CODIGO_HISTORICO"), {},
                                           Campo(QryFornecedor, "CODIGO_HISTORICO").value()));
    confereTipo();
    plat::DataSet& q = QryFornecedor;
    // The inspection number decides about the agency. Type P with SIF "123" and no agency is
    // refused, type M with the same data passes, and with no number an agency left in the row is
    // cleared for either type.
    const bool comSif = !semValor(q, "SIF");
    if (Campo(q, "TIPO_FORNECEDOR").asString().trimmed() == QLatin1String("P") && comSif &&
        semValor(q, "ORGAO_SANITARIO")) {
        recusa(
            QStringLiteral("Atenção! Órgão Sanitário deve ser informado! Por favor, verifique!!"),
            TS_Recebimento, Recebimento->cbOrgaoSanitario);
    }
    // An agency that is already null is left alone, so the field is not written without need.
    if (!comSif && !Campo(q, "ORGAO_SANITARIO").isNull())
        Campo(q, "ORGAO_SANITARIO").clear();
    confereBancoEPix();
}

void TF_Entidade2_Fornecedor::confereModelos() {
    plat::DataSet& q = QryFornecedor;
    const QString forma = Campo(q, "FORMA_RECEPCAO_PROD_MAT").asString();
    const QString selecionada = QStringLiteral(
                                    "\rFoi selecionada a Forma Recepção "
                                    "Produtos/Materiais \"") +
                                TextoFormaRecepcao(forma) + QStringLiteral("\"!");
    // Form 0 asks for a file model and form 1 for a label model. Any other form, an empty one
    // included, passes without either.
    if (forma == QLatin1String("0") && semValor(q, "ID_LAYOUT_ARQUIVO_EXP_REC")) {
        recusa(QStringLiteral("Campo Modelo Arquivo é obrigatório preenchimento!") + selecionada,
               TS_Recebimento, Recebimento->edtModeloArquivo);
    }
    if (forma == QLatin1String("1") && semValor(q, "ID_LAYOUT_ETIQUETA_TERCEIROS")) {
        recusa(QStringLiteral("Campo Modelo Etiqueta obrigatório preenchimento!") + selecionada,
               TS_Recebimento, Recebimento->edtModeloEtiqueta);
    }
}

// Only a last-level account takes entries, so one with children reads as
// not registered.
void TF_Entidade2_Fornecedor::confereContaContabil() {
    plat::DataSet& q = QryFornecedor;
    // No number means no account: the stored key is cleared, so the old link does not outlive the
    // number that was deleted.
    if (semValor(q, "CONTA")) {
        Campo(q, "CODIGO_CONTA_CONTABIL").clear();
        return;
    }
    plat::Query conta;
    // The session company's account comes first, then active before inactive, then the lowest
    // company code. If the session's company 5 holds the number inactive and company 3 holds it
    // active, the row of 5 is chosen and refused as deactivated.
    conta.sql().setText(QStringLiteral(
        "SELECT C.CODIGO_CONTA_CONTABIL, C.ATIVA FROM TALDA_FIS.CONTA_CONTABIL C\n"
        " WHERE C.CONTA = CAST(:CONTA AS numeric)\n"
        "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
        " ORDER BY CASE WHEN C.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric) THEN 0 ELSE 1 END,\n"
        "          C.ATIVA DESC, C.CODIGO_EMPRESA\n"
        " LIMIT 1"));
    conta.paramByName(QStringLiteral("CONTA")).setValue(Campo(q, "CONTA").value());
    conta.paramByName(QStringLiteral("EMPRESA")).setValue(frame::CurrentCompany());
    conta.open();
    // An unknown number and one whose accounts all have children end here alike, because the query
    // leaves accounts with children out.
    if (conta.isEmpty()) {
        recusa(QStringLiteral("Conta Contábil não cadastrada!"), TS_Contabilidade,
               edtContaContabil);
    }
    if (Campo(conta, "ATIVA").asInteger() == 0) {
        recusa(QStringLiteral("Conta Contábil informada está desativada!"), TS_Contabilidade,
               edtContaContabil);
    }
    // Overwrites the key loaded earlier or taken from the configuration, so the stored key agrees
    // with the number on the screen.
    Campo(q, "CODIGO_CONTA_CONTABIL").setValue(Campo(conta, "CODIGO_CONTA_CONTABIL").value());
}

void TF_Entidade2_Fornecedor::confereTipo() {
    plat::DataSet& q = QryFornecedor;
    const bool semCodigo = semValor(q, "CODIGO_TIPO_FORNECEDOR");
    // A blank code is looked up as 0. If a type with code 0 exists, it becomes the supplier's
    // type; if not, the key stays null and nothing is refused. A typed code that finds no type is
    // refused.
    const plat::Value tipo = frame::LookupValue(
        QStringLiteral("TALDA_MAT.TIPO_FORNECEDOR"), QStringLiteral("ID_TIPO_FORNECEDOR"),
        QStringLiteral("CODIGO_TIPO_FORNECEDOR"), {},
        semCodigo ? plat::Value(0) : Campo(q, "CODIGO_TIPO_FORNECEDOR").value());
    if (tipo.isNull() && !semCodigo)
        recusa(QStringLiteral("Tipo Fornecedor Inválido !"), TS_Informacoes, edtTipo);
    Campo(q, "ID_TIPO_FORNECEDOR").setValue(tipo);
}

void TF_Entidade2_Fornecedor::confereBancoEPix() {
    plat::DataSet& q = QryFornecedor;
    const QString forma = Campo(q, "FORMA_LANCAMENTO").asString();
    // A deposit needs bank, agency and account, tested in the order in which they stand on the
    // screen, so the clerk is led to the first gap. The digits of agency and account are not
    // required.
    if (forma == QLatin1String("D")) {
        if (semValor(q, "CODIGO_BANCO"))
            recusa(
                QStringLiteral("Atenção! É obrigatório informar o Banco! Por favor, verifique!!"),
                TS_Informacoes, edtBanco);
        if (semValor(q, "CODIGO_AGENCIA"))
            recusa(
                QStringLiteral("Atenção! É obrigatório informar a Agência! Por favor, verifique!!"),
                TS_Informacoes, edtAgencia);
        if (semValor(q, "CONTA_CORRENTE_FORNECEDOR"))
            recusa(
                QStringLiteral("Atenção! É obrigatório informar a Conta! Por favor, verifique!!"),
                TS_Informacoes, edtConta);
        return;
    }
    // Boleto and an empty form stop here, so a PIX key left in the row is neither demanded nor
    // checked.
    if (forma != QLatin1String("P"))
        return;
    if (semValor(q, "TIPO_CHAVE"))
        recusa(QStringLiteral(
                   "Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!"),
               TS_Informacoes, rgTipoChave);
    if (semValor(q, "CHAVE_PIX"))
        recusa(
            QStringLiteral("Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!!"),
            TS_Informacoes, mmChavePix);
    const QString tipo = Campo(q, "TIPO_CHAVE").asString();
    // The key is checked as typed and only then normalised and stored, so the field ends up in the
    // form that NormalizaChavePix gives for its type.
    recusaChave(tipo, Campo(q, "CHAVE_PIX").asString(), TS_Informacoes);
    const QString chave = frame::NormalizaChavePix(tipo, Campo(q, "CHAVE_PIX").asString());
    Campo(q, "CHAVE_PIX").setAsString(chave);
    // Measured on the normalised text. "+55", two area digits and nine more make 14 and pass; with
    // eight digits the key has 13 characters and is refused.
    if (tipo == QLatin1String("01") && chave.size() < 14)
        recusa(QStringLiteral("Padrão tipo chave Telefone está incorreto! Por favor, verifique!"),
               TS_Informacoes, mmChavePix);
}

void TF_Entidade2_Fornecedor::copiaIdentidade() {
    // The party is the master of these columns and the supplier row holds copies. They are
    // overwritten on each save, so a different value put in the supplier row does not last.
    registry::TEntidade e;
    EntidadeAberta().PegaDadosEntidade(e);
    plat::DataSet& q = QryFornecedor;
    // Empty text is stored as null and not as an empty string, so a detail removed from the party
    // also disappears from the supplier.
    const auto poe = [&q](const char* campo, const QString& valor) {
        if (valor.isEmpty())
            Campo(q, campo).clear();
        else
            Campo(q, campo).setAsString(valor);
    };
    Campo(q, "ID_ENTIDADE").setValue(e.ID);
    poe("TIPO_PESSOA", e.TipoPessoa);
    poe("CGC", e.CGC);
    poe("INSCRICAO_ESTADUAL", e.IE);
    poe("RAZAO_SOCIAL", e.Nome);
    poe("NOME_FANTASIA", e.Fantasia);
    poe("CEP", e.CEP);
    poe("ENDERECO", e.Endereco);
    poe("NUMERO", e.Numero);
    poe("BAIRRO", e.Bairro);
    poe("CIDADE", e.Cidade);
    poe("UF", e.UF);
    poe("CAIXA_POSTAL", e.CaixaPostal);
    poe("E_MAIL", e.EMail);
    poe("FONE", e.Fone);
    poe("FAX", e.FAX);
}

void TF_Entidade2_Fornecedor::preparaGravacao() {
    if (QryFornecedor.state() == plat::DataSet::State::Insert) {
        // The supplier code is the party's, fixed when the row is first stored.
        Campo(QryFornecedor, "CODIGO_FORNECEDOR")
            .setValue(Campo(EntidadeAberta().qryEntidade, "CODIGO_ENTIDADE").value());
    }
    // Done for new and existing rows alike, so a party changed since the last save brings the
    // supplier's copy up to date.
    copiaIdentidade();
}

bool TF_Entidade2_Fornecedor::GravaFornecedor() {
    return papel_.Grava();
}

bool TF_Entidade2_Fornecedor::GravaAntesDoSatelite() {
    try {
        // Three cases: with no row at all one is appended and saved, a row in edit or insert is
        // saved, and a stored row without pending edits answers true at once. False tells the
        // caller not to go on.
        if (QryFornecedor.isEmpty() && !QryFornecedor.editing())
            QryFornecedor.append();
        if (QryFornecedor.editing())
            return GravaFornecedor();
        return true;
    } catch (...) {
        // A refusal raised during the save is reported here and turned into false, so callers need
        // no exception handling of their own.
        plat::Application::instance().handleException(std::current_exception());
        return false;
    }
}

QVariant TF_Entidade2_Fornecedor::CodigoFornecedor() const {
    // The cast is there because Campo is used on a dataset that is not const; the row is only
    // read.
    auto& q = const_cast<plat::Query&>(QryFornecedor);
    // A row still being inserted gives no code, since the database does not hold it yet and
    // nothing can refer to it.
    if (!q.active() || q.isEmpty() || q.state() == plat::DataSet::State::Insert)
        return {};
    const plat::Value codigo = Campo(q, "CODIGO_FORNECEDOR").value();
    return codigo.isNull() ? QVariant() : QVariant(codigo.toString().toLongLong());
}

bool TF_Entidade2_Fornecedor::SomenteLeitura() const {
    // Either reason is enough: the user lacks the right to maintain suppliers, or the party is not
    // active. FormShow sets semDireito_, so the answer is complete only from then on.
    return semDireito_ || !TelaPapel::EntidadeAtiva();
}

void TF_Entidade2_Fornecedor::AtualizaGridFamiliaGrupo() {
    Fornecimento->AtualizaGridFamiliaGrupo();
}

void TF_Entidade2_Fornecedor::AtualizaGridMaterial() {
    Fornecimento->AtualizaGridMaterial();
}

void TF_Entidade2_Fornecedor::B_GravaClick() {
    // The key memo can still have the focus when the button is clicked. Its text is written to the
    // field and the exit check run by hand, so the save sees what is on the screen. A bad key
    // stops here, before anything is saved.
    mmChavePix->writePending();
    ChavePixExit();
    papel_.GravaEFecha();
}

// ---------------------------------------------------------------- fields

void TF_Entidade2_Fornecedor::ajustaAgencia() {
    // The agency can be typed only once the row has a bank whose name is known. On a read-only
    // screen the edit is left as the mode set it; otherwise any event of the data source would
    // open it again.
    if (!SomenteLeitura() && QryFornecedor.active())
        edtAgencia->setEnabled(!semValor(QryFornecedor, "DESCRICAO_BANCO"));
}

void TF_Entidade2_Fornecedor::rgTipoChaveClick() {
    // A key of one type does not fit another, so a change of type sets the new length limit and
    // empties the key. Outside edit only the memo is emptied and the stored field stays as it is.
    tamanhoChave_ = tamanhoDaChave(Campo(QryFornecedor, "TIPO_CHAVE").asString());
    mmChavePix->clear();
    if (QryFornecedor.editing())
        Campo(QryFornecedor, "CHAVE_PIX").clear();
}

// A phone key is "+55", the area code and the number: the country code
// comes by itself with the second digit.
void TF_Entidade2_Fornecedor::ChavePixKeyPress(QChar& key) {
    // Backspace passes before the length test; otherwise a key that has reached its limit could
    // not be shortened.
    if (key == QChar(8))
        return;
    const QString tipo = Campo(QryFornecedor, "TIPO_CHAVE").asString();
    const bool soDigitos = tipo == QLatin1String("01") || tipo == QLatin1String("03");
    const QString texto = mmChavePix->text();
    // Phone and CPF or CNPJ keys take digits only, and any type stops at its limit. Replacing the
    // character with a null one drops it.
    if ((soDigitos && !key.isDigit()) || texto.size() >= tamanhoChave_) {
        key = QChar();
        return;
    }
    // The text still lacks the key being pressed. With "4" in the memo and 7 typed, the memo
    // becomes "+554" and the 7 then follows, giving "+5547".
    if (tipo == QLatin1String("01") && texto.size() == 1 && texto[0].isDigit()) {
        mmChavePix->setText(QStringLiteral("+55") + texto);
        // Setting the text puts the cursor at the start, so without this the second digit would
        // land in front of the "+".
        mmChavePix->moveCursor(QTextCursor::End);
    }
}

void TF_Entidade2_Fornecedor::ChavePixExit() {
    const QString tipo = Campo(QryFornecedor, "TIPO_CHAVE").asString();
    const QString chave = mmChavePix->text();
    // A blank key may be left; whether one is required depends on the payment form, which
    // confereBancoEPix tests at the post.
    if (chave.trimmed().isEmpty())
        return;
    // Without a page the refusal shows its message but neither changes tab nor moves the focus, as
    // the clerk is already on the field.
    recusaChave(tipo, chave, nullptr);
    const QString normalizada = frame::NormalizaChavePix(tipo, chave);
    // Written only when normalising changed something and the row is in edit, so passing through
    // the field does not touch the row.
    if (normalizada != chave && QryFornecedor.editing())
        Campo(QryFornecedor, "CHAVE_PIX").setAsString(normalizada);
}

// The refusal of a key that its type cannot take; with a page, from the save.
void TF_Entidade2_Fornecedor::recusaChave(const QString& tipo, const QString& chave,
                                          plat::TabSheet* pagina) {
    QString mensagem;
    // There is no default branch: a new value of ErroChavePix needs its own case here, or the
    // clerk would be shown an empty message.
    switch (frame::ChavePixValida(tipo, chave)) {
        case frame::ErroChavePix::Nenhum:
            return;
        case frame::ErroChavePix::Email:
            mensagem =
                QStringLiteral("Padrão tipo chave E-mail está incorreto! Por favor, verifique!");
            break;
        case frame::ErroChavePix::CpfCnpj:
            mensagem =
                QStringLiteral("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!");
            break;
    }
    // recusa ends the call by itself, so the two lines after it serve only the check made on
    // leaving the field.
    if (pagina)
        recusa(mensagem, pagina, mmChavePix);
    frame::erro(mensagem);
    frame::aborta();
}

void TF_Entidade2_Fornecedor::BancoExit() {
    if (!QryFornecedor.editing())
        return;
    const plat::Value codigo = Campo(QryFornecedor, "CODIGO_BANCO").value();
    // The change of name reaches ajustaAgencia through the listener on the data source. A known
    // bank opens the agency edit and a cleared code closes it.
    Campo(QryFornecedor, "DESCRICAO_BANCO")
        .setValue(codigo.isNull() ? plat::Value()
                                  : frame::LookupValue(QStringLiteral("TALDA_FIN.BANCO"),
                                                       QStringLiteral("NOME"),
                                                       QStringLiteral("CODIGO_BANCO"), {}, codigo));
}

void TF_Entidade2_Fornecedor::LayoutOrdemExit() {
    if (!QryFornecedor.editing())
        return;
    const plat::Value id = Campo(QryFornecedor, "ID_LAYOUT_ORDEM_COMPRA").value();
    if (!id.isNull()) {
        Campo(QryFornecedor, "LAYOUT_ORDEM_COMPRA")
            .setValue(frame::LookupValue(QStringLiteral("TALDA_MAT.LAYOUT_ORDEM_COMPRA"),
                                         QStringLiteral("DESCRICAO"),
                                         QStringLiteral("ID_LAYOUT_ORDEM_COMPRA"), {}, id));
    }
}

void TF_Entidade2_Fornecedor::TipoExit() {
    if (!QryFornecedor.editing())
        return;
    const plat::Value codigo = Campo(QryFornecedor, "CODIGO_TIPO_FORNECEDOR").value();
    if (!codigo.isNull()) {
        // DESCRICAO is the supplier type's description, under the plain name that the SELECT gives
        // it.
        Campo(QryFornecedor, "DESCRICAO")
            .setValue(frame::LookupValue(QStringLiteral("TALDA_MAT.TIPO_FORNECEDOR"),
                                         QStringLiteral("DESCRICAO"),
                                         QStringLiteral("CODIGO_TIPO_FORNECEDOR"), {}, codigo));
    }
}

namespace {

// A look-up that chooses puts the row into edit, or starts it when the
// party has none yet.
void pesquisaNoFornecedor(plat::Query& q, QWidget* edit, const QString& sql, const char* campo,
                          std::function<void()> saida) {
    frame::PesquisaCampo c;
    c.edit = edit;
    c.sql = sql;
    // Each of the three searches selects the name first and the code second, and the code is what
    // goes into the field. A new search must keep that order.
    c.resultado = 2;
    c.dialogo = frame::PesquisaDialogo::Global;
    c.campo = QString::fromLatin1(campo);
    c.saida = std::move(saida);
    // This step comes before the chosen value is used, because the exit handlers do nothing on a
    // row that is not in edit.
    frame::Pesquisa(q, c, [&q] {
        if (q.editing())
            return;
        if (q.isEmpty())
            q.append();
        else
            q.edit();
    });
}

}  // namespace

// The query compares the bank's name in capitals, so the searched word has to arrive in capitals
// too. The other two searches follow the same pattern.
void TF_Entidade2_Fornecedor::pesquisaBanco() {
    pesquisaNoFornecedor(QryFornecedor, edtBanco,
                         QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\"\n"
                                        "  FROM TALDA_FIN.BANCO\n"
                                        " WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME"),
                         "CODIGO_BANCO", [this] { BancoExit(); });
}

void TF_Entidade2_Fornecedor::pesquisaLayoutOrdem() {
    pesquisaNoFornecedor(
        QryFornecedor, edtLayoutOrdem,
        QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_LAYOUT_ORDEM_COMPRA \"Código\"\n"
                       "  FROM TALDA_MAT.LAYOUT_ORDEM_COMPRA\n"
                       " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO"),
        "ID_LAYOUT_ORDEM_COMPRA", [this] { LayoutOrdemExit(); });
}

void TF_Entidade2_Fornecedor::pesquisaTipo() {
    pesquisaNoFornecedor(
        QryFornecedor, edtTipo,
        QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_TIPO_FORNECEDOR \"Código\"\n"
                       "  FROM TALDA_MAT.TIPO_FORNECEDOR\n"
                       " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO"),
        "CODIGO_TIPO_FORNECEDOR", [this] { TipoExit(); });
}

// ---------------------------------------------------------------- life cycle

void TF_Entidade2_Fornecedor::PageControl1Change() {
    // Done on every change of page, because what the reception fields depend on may have been
    // altered on another tab; the remaining steps concern one page each.
    Recebimento->AjustaModelosRecepcao();
    if (PageControl1->activePage() == TS_Fornecimento)
        Fornecimento->FocaPesquisa();
    if (PageControl1->activePage() == TS_Contabilidade)
        Contabilidade->AbaSelecionada();
    // Opened again on each visit, besides the first time in the constructor, so the page is
    // refreshed after work done on the others.
    if (PageControl1->activePage() == TS_ContasBancarias)
        ContasBancarias->Abre();
}

void TF_Entidade2_Fornecedor::FormShow() {
    // Set before anything else, because SomenteLeitura reads it and code run by the base class's
    // FormShow or by the tabs may ask.
    semDireito_ = !PodeManterFornecedor();
    TF_DetailGrid2::FormShow();
    Fornecimento->ReiniciaPesquisas();
    // Closed and opened again so that the combo has its list each time the screen is shown.
    Q_NaturezaEstabelecimento.close();
    Q_NaturezaEstabelecimento.open();
    const plat::Value ramo = frame::LookupValue(
        QStringLiteral("TALDA_FIS.EMPRESA"), QStringLiteral("UPPER(RAMO_ATIVIDADE)"),
        QStringLiteral("CODIGO_EMPRESA"), {}, frame::CurrentCompany());
    // The warehouse tab belongs to companies whose line of business is AGRI. The look-up turns the
    // text to capitals, so "Agri" in the table matches as well.
    TS_Armazem->setTabVisible(ramo.toString() == QLatin1String("AGRI"));
    pnlPessoaFisica->setVisible(Campo(EntidadeAberta().qryEntidade, "TIPO_ENTIDADE").asString() ==
                                QLatin1String("F"));
    // Unlike the panel above, this reads the supplier row's own person type, which is a copy made
    // on saving. With no supplier row stored yet, the group stays hidden until the screen is shown
    // again after a save.
    gbSefip->setVisible(frame::ConfigValue(QStringLiteral("UTILIZA_FOLHA_PAGAMENTO")).toString() ==
                            QLatin1String("1") &&
                        Campo(QryFornecedor, "TIPO_PESSOA").asString() == QLatin1String("F"));
    // Comes before the adjustments below, which refine single controls. Run after them, it could
    // undo the state they set.
    papel_.AplicaModoEntidade(semDireito_);
    edtIndice->setEnabled(false);  // computed elsewhere, only shown here
    // Derived from the stored type, since otherwise the limit would be set only by a click on the
    // group and typing into an existing key would be measured against the wrong length.
    tamanhoChave_ = tamanhoDaChave(Campo(QryFornecedor, "TIPO_CHAVE").asString());
    ajustaAgencia();
    Recebimento->AjustaInspecaoSanitaria();
}

void TF_Entidade2_Fornecedor::FormClose(plat::CloseAction&) {
    // The tabs are closed before the supplier's query, on which they depend, so none of them is
    // left working against a closed row.
    Fornecimento->Fecha();
    Bloqueio->Fecha();
    Armazem->Fecha();
    ContasBancarias->Fecha();
    Contabilidade->Fecha();
    QryFornecedor.close();
}

void TF_Entidade2_Fornecedor::FormDestroy() {
    // Compares first, so closing an older screen leaves the pointer to a newer one in place.
    if (F_Entidade2_Fornecedor == this)
        F_Entidade2_Fornecedor = nullptr;
}

}  // namespace roles
