// The boleto issuing service: the model filled from the selection row, its
// instruction lines, and the bank observation's placeholders.
#include "boleto/U_EdocImpressaoBoleto.h"

#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/Rotinas.h"
#include "ui/Clock.h"

namespace boleto {

// ------------------------------------------------------------------ the model

void TF_eDocImpressaoBoleto::PreencherBoleto(int OpcaoValor) {
    // Works on the current selection row through campo(), so the row, NumeroBoletoTitulo,
    // Q_DadosCedente and Q_AgenciaBoleto must already belong to the same title. ComporInstrucoes
    // has to run afterwards, because it may replace the document kind set here.
    billing::TboTitulo& b = *boBoleto;
    const int banco = campo("codigo_banco").asInteger();
    const int cobrancaRegistrada = campo("COBRANCA_REGISTRADA").asInteger();

    b.LocalPagamento = texto(campo("local_pagamento"));
    // Only a null column triggers the fallback. A column that is empty but not null keeps its own
    // text.
    if (campo("local_pagamento").isNull())
        b.LocalPagamento = banco == 341 ? QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ")
                                        : texto(campo("cidade"));
    b.DataVencimento = campo("DATA_VENCIMENTO").asDateTime();
    b.DataJuliana = texto(campo("vencimento_juliano"));
    b.Parcela = texto(campo("parcela"));
    b.TipoIdentificadorBoleto = int(campo("TIPO_IDENTIFICADOR_BOLETO").asInteger());
    b.CobrancaRegistrada = cobrancaRegistrada;
    b.DataDocumento = campo("DATA_EMISSAO").asDateTime();
    b.NumeroDocumento = frame::NomeArquivoValido(texto(campo("NUMERO_TITULO")));
    b.DataProcessamento = plat::Clock::now();
    // The number comes from a member and not from the row, so it must be current before this
    // method is called.
    b.NossoNumero = NumeroBoletoTitulo;
    b.ValorDocumento = campo("VALOR").asCurrency();
    b.AceiteDocumento =
        texto(campo("aceite_cobranca")) == QLatin1String("S") ? billing::adSim : billing::adNao;
    const QString especie = texto(campo("especie_boleto")).trimmed();
    // There is no final else: any other kind leaves EspecieDocumento as the model already had it.
    if (especie == QLatin1String("DM"))
        b.EspecieDocumento = billing::edDuplicataMercantil;
    else if (especie == QLatin1String("DMI"))
        b.EspecieDocumento = billing::edDuplicataMercantialIndicacao;

    // With option 2 none of the abatement, discount and interest fields is written.
    // ComporInstrucoes then prints that the amount charged already includes interest, fine and
    // deductions.
    if (OpcaoValor != 2) {
        // For these three methods the VALOR_DESCONTO column is an abatement rather than a
        // discount, and only METODO_E gives it a date. The other methods store the same columns as
        // a dated discount.
        if (Metodo_Faturamento == QLatin1String("METODO_C") ||
            Metodo_Faturamento == QLatin1String("METODO_H") ||
            Metodo_Faturamento == QLatin1String("METODO_E")) {
            b.ValorAbatimento = campo("VALOR_DESCONTO").asCurrency();
            if (Metodo_Faturamento == QLatin1String("METODO_E"))
                b.DataAbatimento = campo("DATA_DESCONTO").asDateTime();
        } else {
            b.DataDesconto = campo("DATA_DESCONTO").asDateTime();
            b.ValorDesconto = campo("VALOR_DESCONTO").asCurrency();
        }
        // When Calculo_Mora is METODO_C the column holds a percentage per day: 0.2 on a title of
        // 1500.00 gives 0.2 / 100 * 1500 = 3.00, rounded to cents. Otherwise the column is already
        // the daily amount.
        const plat::Currency mora = campo("MORA_DIARIA").asCurrency();
        b.ValorMoraJuros =
            Calculo_Mora.toString() == QLatin1String("METODO_C")
                ? plat::Currency::fromDouble(mora.toDouble() / 100 * b.ValorDocumento.toDouble())
                      .rounded(2)
                : mora;
    }

    // Wallet.
    const QString impressao = texto(campo("carteira_impressao"));
    const int tipoCarteira = campo("tipo_cobranca_carteira").asInteger();
    // A wallet given for printing is used as it stands, except for bank 741 and for bank 399 with
    // tipoCarteira 0. For bank 399, a registration flag other than 0 or 1 also falls through to
    // the printed wallet.
    if (!campo("carteira_impressao").isNull()) {
        if (banco == 741)
            b.Carteira = QStringLiteral("19");
        else if (banco == 399 && tipoCarteira == 0 && cobrancaRegistrada == 1)
            b.Carteira = QStringLiteral("CSB");
        else if (banco == 399 && tipoCarteira == 0 && cobrancaRegistrada == 0)
            b.Carteira = QStringLiteral("CNR");
        else
            b.Carteira = impressao;
    } else if (banco == 453) {
        b.Carteira = QStringLiteral("CS-46");
    } else if (banco == 422 && Metodo_Faturamento == QLatin1String("METODO_H")) {
        b.Carteira = QStringLiteral("02");
    } else if (banco == 399) {
        // Without a wallet for printing, tipoCarteira is not consulted, and any flag other than 1
        // counts as unregistered and gives CNR.
        b.Carteira = cobrancaRegistrada == 1 ? QStringLiteral("CSB") : QStringLiteral("CNR");
    } else if (banco == 741) {
        b.Carteira = QStringLiteral("19");
    } else {
        b.Carteira = texto(campo("CARTEIRA"));
    }

    // Payee and its account.
    billing::TboCedente& c = b.Cedente;
    billing::TboContaBancaria& conta = c.ContaBancaria;
    // Banks 107 and 741 are put on the boleto under code 237. The tests below that use banco still
    // see the original code, while the one on conta.Banco.Codigo() sees the code set here.
    conta.Banco.SetCodigo(banco == 107 || banco == 741 ? QStringLiteral("237")
                                                       : QString::number(banco));
    const QString nomeCedente = texto(campo("nome_cedente"));
    c.Nome = !nomeCedente.isEmpty() ? nomeCedente
                                    : texto(Q_DadosCedente.fieldByName(QStringLiteral("cedente")));
    // Runs after the general rule so that it wins: bank 604 takes the beneficiary's name outside
    // direct printing, even when nome_cedente is filled.
    if (banco == 604 && !impressaoDireta_)
        c.Nome = texto(campo("nome_beneficiario"));
    if (campo("IMPRIME_ENDERECO_CEDENTE").asInteger() == 1)
        c.EnderecoCedente = texto(campo("ENDERECO_CEDENTE"));
    c.IdentificacaoEmpresa = texto(campo("IDENTIFICACAO_EMPRESA_COBRANCA"));
    c.CodigoEmpresaBanco = texto(campo("CODIGO_EMPRESA_BANCO"));
    // Left-pads the result of SomenteNumeros with zeros, so 1234 at width 9 becomes 000001234 and
    // an empty value becomes nine zeros. A value longer than the width is not cut.
    auto zeros = [](const QString& v, int largura) {
        const QString digitos = frame::SomenteNumeros(v);
        return digitos.isEmpty() ? QString(largura, u'0') : digitos.rightJustified(largura, u'0');
    };
    const QString codigoCedente = texto(campo("CODIGO_CEDENTE"));
    // Direct printing is tested first, so the special columns of banks 707 and 224 are not used
    // there. Bank 707 replaces code, digit and agreement, while bank 224 replaces only the
    // agreement.
    if (impressaoDireta_) {
        c.CodigoCedente = zeros(codigoCedente, 9);
        c.DigitoCodigoCedente = texto(campo("DIGITO_CEDENTE"));
        c.CodigoConvenio = texto(campo("CODIGO_EMPRESA_BANCO"));
    } else if (banco == 707) {
        c.CodigoCedente = zeros(texto(campo("CODIGO_CEDENTE_DAYCOVAL")), 9);
        c.DigitoCodigoCedente = texto(campo("DIGITO_CEDENTE_DAYCOVAL"));
        c.CodigoConvenio = texto(campo("OPERACAO_DAYCOVAL"));
    } else if (banco == 224) {
        c.CodigoCedente = zeros(codigoCedente, 9);
        c.DigitoCodigoCedente = texto(campo("DIGITO_CEDENTE"));
        c.CodigoConvenio = texto(campo("OPERACAO_DAYCOVAL"));
    } else {
        // The width depends on the length of the raw column, before non-digits are dropped. For
        // bank 33, 12345 is padded to 0012345, but a code of eight characters is padded to nine
        // like that of the other banks.
        c.CodigoCedente = zeros(codigoCedente, banco == 33 && codigoCedente.size() <= 7 ? 7 : 9);
        c.DigitoCodigoCedente = texto(campo("DIGITO_CEDENTE"));
        c.CodigoConvenio = texto(campo("CODIGO_EMPRESA_BANCO"));
    }
    // Placed after the chain because it overrides the agreement chosen there, in direct printing
    // as well.
    if (banco == 246 || banco == 643)
        c.CodigoConvenio = texto(campo("CODIGO_CONVENIO_PAGAMENTO"));
    // Counts the characters of the raw column, since c.CodigoCedente has been padded to nine by
    // now and could no longer show that the code had seven.
    c.Cedente7posicoes = !impressaoDireta_ && banco == 104 && codigoCedente.size() == 7;
    c.LinhaDigitavelRecibPagador = texto(campo("linha_digitavel_recib_pagador"));
    conta.NumeroConta = texto(campo("CONTA_CORRENTE_DEFAULT"));
    conta.DigitoConta = texto(campo("DIGITO_CONTA_CORRENTE_DEFAULT"));
    conta.TipoConta = texto(campo("TIPO_CONTA"));
    conta.BancoCorrespondente =
        Banco_Correspondente.isNull() ? QString() : Banco_Correspondente.toString();
    conta.UsoBanco = texto(campo("USO_BANCO_COBRANCA"));
    conta.ImprimirDigitoBoleto = int(campo("imprime_digito_verificador").asInteger());
    conta.CIP = texto(campo("CIP"));
    conta.NossoNumeroRegraPadrao = int(campo("NOSSO_NUMERO_REGRA_PADRAO").asInteger());
    conta.BoletoResponsabilidade = campo("boleto_responsabilidade").isNull()
                                       ? QStringLiteral("B")
                                       : texto(campo("boleto_responsabilidade"));
    // The contract is cut from fixed positions, counted from zero: 99990112345678 gives type 01,
    // number 1234567 and digit 8. A shorter text yields shorter or empty parts without an error.
    if (banco == 453) {
        const QString id = texto(campo("identificacao_empresa_cobranca"));
        conta.TipoContrato = id.mid(4, 2);
        conta.NumeroContrato = id.mid(6, 7);
        conta.DigitoContrato = id.mid(13, 1);
    }
    // With correspondent 320 the payee's company name, tax number and address come from
    // Q_DadosCedente instead of the selection row.
    if (conta.BancoCorrespondente == QLatin1String("320")) {
        c.RazaoSocial = texto(Q_DadosCedente.fieldByName(QStringLiteral("cedente")));
        c.NumeroCPFCGC =
            frame::FormataNumero15(texto(Q_DadosCedente.fieldByName(QStringLiteral("cgc"))));
        c.Endereco.Rua = texto(Q_DadosCedente.fieldByName(QStringLiteral("endereco")));
        c.Endereco.CEP =
            frame::SomenteNumeros(texto(Q_DadosCedente.fieldByName(QStringLiteral("cep"))));
        c.Endereco.Bairro = texto(Q_DadosCedente.fieldByName(QStringLiteral("bairro")));
        c.Endereco.Cidade = texto(Q_DadosCedente.fieldByName(QStringLiteral("cidade")));
        c.Endereco.Estado = texto(Q_DadosCedente.fieldByName(QStringLiteral("uf")));
    }
    // Must stay after the block for correspondent 320: when both conditions hold, the street from
    // the selection row replaces the one set there, and the rest of that address remains.
    if (conta.Banco.Codigo() == QLatin1String("399") && cobrancaRegistrada == 0) {
        c.Endereco.Rua = texto(campo("endereco_cedente"));
        c.Endereco.Complemento = texto(campo("complemento_cedente"));
    }
    if (!Q_AgenciaBoleto.isEmpty()) {
        auto ag = [this](const char* nome) {
            return texto(Q_AgenciaBoleto.fieldByName(QString::fromLatin1(nome)));
        };
        conta.CodigoAgencia = ag("CODIGO_AGENCIA_DEFAULT");
        conta.DigitoAgencia = ag("DIGITO_AGENCIA_DEFAULT");
        conta.CodigoAgenciaCorrespondente = ag("CODIGO_AGENCIA_CORRESPONDENTE");
        conta.DigitoAgenciaCorrespondente = ag("DIGITO_AGENCIA_CORRESPONDENTE");
        conta.NumeroContaCorrespondente = ag("NUMERO_CONTA_CORRESPONDENTE");
        conta.DigitoContaCorrespondente = ag("DIGITO_CONTA_CORRESPONDENTE");
        conta.PostoAgencia = ag("POSTO_AGENCIA");
        V_PostoAgencia = conta.PostoAgencia;
        // Six values in a fixed order, joined by bars. Empty values keep their place, so agency
        // 1234 with digit 5 and nothing else gives 1234|5||||. The PostoAgencia value is not part
        // of it and is held in V_PostoAgencia.
        V_DadosAgenciaBoleto = QStringList{conta.CodigoAgencia,
                                           conta.DigitoAgencia,
                                           conta.CodigoAgenciaCorrespondente,
                                           conta.DigitoAgenciaCorrespondente,
                                           conta.NumeroContaCorrespondente,
                                           conta.DigitoContaCorrespondente}
                                   .join(u'|');
    }

    // Payer.
    billing::TboPessoa& s = b.Sacado;
    s.Nome = texto(campo("NOME_CLIENTE"));
    // Only F marks a natural person, whose number is taken as stored. Any other value is treated
    // as a company and its number goes through FormataNumero15.
    if (texto(campo("TIPO_INSCRICAO")) == QLatin1String("F")) {
        s.TipoInscricao = billing::tiPessoaFisica;
        s.NumeroCPFCGC = texto(campo("CNPJ_CLIENTE"));
    } else {
        s.TipoInscricao = billing::tiPessoaJuridica;
        s.NumeroCPFCGC = frame::FormataNumero15(texto(campo("CNPJ_CLIENTE")));
    }
    s.Endereco.Rua = texto(campo("ENDERECO"));
    s.Endereco.CEP = texto(campo("CEP"));
    s.Endereco.Bairro = texto(campo("BAIRRO"));
    s.Endereco.Cidade = texto(campo("CIDADE"));
    s.Endereco.Estado = texto(campo("UF"));

    // Guarantor.
    if (!Banco_Correspondente.isNull() || campo("imprime_sacador_avalista").asInteger() == 1) {
        b.SacadoAvalista.Nome = texto(campo("sacador_avalista"));
        const QString digitos = frame::SomenteNumeros(texto(campo("Sacador_Avalista_CNPJ")));
        b.SacadoAvalista.NumeroCPFCGC = digitos.isEmpty() ? QStringLiteral("000000000000000")
                                                          : digitos.rightJustified(14, u'0');
    }
}

// The observation of the title's bank (its correspondent's, when it has one)
// for the title's account; returns the correspondent bank, empty for none.
QString TF_eDocImpressaoBoleto::abreObservacaoBanco() {
    const QString correspondente =
        Banco_Correspondente.isNull() ? QString() : Banco_Correspondente.toString();
    // The query is closed first so that it runs again with the new parameters. Any field reference
    // taken from the earlier result must not be used after this call.
    Q_Observacao_Banco.close();
    Q_Observacao_Banco.paramByName(QStringLiteral("BANCO"))
        .setValue(correspondente.isEmpty() ? chave(Codigo_Banco) : Banco_Correspondente);
    Q_Observacao_Banco.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(campo("SEQ_CONTA_CORRENTE_DEFAULT").value());
    Q_Observacao_Banco.open();
    return correspondente;
}

// Builds the instruction list in order: the bank's observation, then the lines of the billing
// method, then the closing notice for option 2. It also sets fields of the model, so it belongs
// after PreencherBoleto.
void TF_eDocImpressaoBoleto::ComporInstrucoes(int OpcaoValor) {
    billing::TboTitulo& b = *boBoleto;
    // Reset first, so a title without an observation does not keep the flag of an earlier one.
    b.GeraObsevacaoPadraoVariaveis = 0;
    b.Instrucoes.clear();
    const QString brancos = QStringLiteral("  ");
    const QString correspondente = abreObservacaoBanco();
    bool comObservacao = false;
    // Points into the open query, so Q_Observacao_Banco must not be reopened while obs is in use.
    // A missing row gives a null pointer, and both that and a null column count as no observation.
    const plat::Field* obs =
        Q_Observacao_Banco.isEmpty()
            ? nullptr
            : &Q_Observacao_Banco.fieldByName(QStringLiteral("OBSERVACAO_BOLETO"));
    if (obs && !obs->isNull()) {
        if (correspondente != QLatin1String("320"))
            b.Instrucoes << brancos;
        // Read before the substitution, which needs it to choose between bare values and whole
        // phrases.
        b.GeraObsevacaoPadraoVariaveis =
            int(Q_Observacao_Banco.fieldByName(QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS"))
                    .asInteger());
        // Besides returning the text, this call sets ObservacaoDiasProtesto and
        // ObservacaoValorAbatimento, so it must come before the abatement decision at the end. The
        // result is also kept for LinhasInstrucaoGravadas.
        observacaoSubstituida_ = SubstituirVariaveisObservacao(
            obs->asString(), Seq_Titulo, b.GeraObsevacaoPadraoVariaveis, OpcaoValor);
        // The whole observation is one entry of the list, even when it contains line breaks.
        b.Instrucoes << observacaoSubstituida_;
        comObservacao = true;
    }
    // Keeps the observation with its placeholders still in it, unlike observacaoSubstituida_.
    V_ObservacaoBoleto = obs && !obs->isNull() ? obs->asString() : QString();

    const int banco = int(Codigo_Banco);
    const plat::Currency valor = campo("VALOR").asCurrency();
    const QString multa = plat::fmt::floatToStr(campo("MULTA").asFloat());
    if (Metodo_Faturamento == QLatin1String("METODO_B") &&
        campo("EMPRESA_LOCAL").asInteger() == 1) {
        // The limit is exclusive: a title of exactly 300.00 gets 20 days and one of 300.01 gets 5.
        // These lines are added whether or not there is an observation.
        b.Instrucoes << brancos
                     << (valor > plat::Currency::fromInt(300)
                             ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                             : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"))
                     << brancos
                     << QStringLiteral("C.N.P.J./CEDENTE - ") +
                            texto(Q_DadosCedente.fieldByName(QStringLiteral("CGC")))
                     << brancos;
        // Two blanks stand in for the blank and the observation that would otherwise come first.
        // Either way the list has eight entries, which is as many as LinhasInstrucaoGravadas
        // reads, and the line with the client code is the eighth.
        if (!comObservacao)
            b.Instrucoes << brancos << brancos;
        b.Instrucoes << QStringLiteral("(") + texto(campo("codigo_cliente_representante")) +
                            QStringLiteral(") (NF: ") + texto(campo("nota_saida")) +
                            QStringLiteral(")");
    } else if (Metodo_Faturamento == QLatin1String("METODO_E") && !comObservacao) {
        // The default texts of METODO_E apply only when the bank has no observation. Bank 453 is
        // tested first, so it gets its own lines in direct printing and with correspondent 320
        // too.
        if (banco == 453) {
            b.EspecieDocumento = billing::edFatura;
            if (OpcaoValor != 2)
                b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa +
                                    QStringLiteral("%");
            b.Instrucoes << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
        } else if (correspondente != QLatin1String("320") && impressaoDireta_) {
            b.EspecieDocumento = billing::edFatura;
            b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa +
                                QStringLiteral("%");
            if (ObservacaoDiasProtesto == 0)
                b.Instrucoes << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
            b.Instrucoes << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
        } else if (correspondente != QLatin1String("320")) {
            b.EspecieDocumento = billing::edFatura;
            // Bank 1 gets the invoice kind but none of the default lines.
            if (banco != 1) {
                if (OpcaoValor != 2)
                    b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa +
                                        QStringLiteral("%");
                b.Instrucoes << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
                if (ObservacaoDiasProtesto == 0)
                    b.Instrucoes << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
            }
        }
    } else if (Metodo_Faturamento == QLatin1String("METODO_H") && banco == 107) {
        // Replaces the kind that PreencherBoleto took from especie_boleto. Unlike the METODO_E
        // branch, this one also runs when there is an observation.
        b.EspecieDocumento = billing::edFatura;
        if (OpcaoValor != 2)
            b.Instrucoes << QStringLiteral("Após o vencimento cobrar R$") +
                                plat::fmt::formatFloat(
                                    QStringLiteral("#,##0.00"),
                                    campo("MULTA").asFloat() * valor.toDouble()) +
                                QStringLiteral(" diários, referentes a mora.");
        b.Instrucoes << QStringLiteral(
            "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }
    // Stands outside the chain, so the notice closes the list for every billing method.
    if (OpcaoValor == 2) {
        b.Instrucoes
            << QStringLiteral(
                   "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO "
                   "VENCIMENTO.")
            << QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    }
    // The abatement goes into its own field only when the parameter asks for it and the
    // observation had no marker for it. With the marker present, the substituted text takes care
    // of the abatement and the field gets a default value.
    const bool abatimentoNoBoleto =
        !Q_Parametros.isEmpty() &&
        Q_Parametros.fieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")).asInteger() == 1;
    b.DescontoAbatimento = abatimentoNoBoleto && ObservacaoValorAbatimento == 0
                               ? campo("desconto_abatimento").asCurrency()
                               : plat::Currency();
}

// Returns exactly eight lines of at most 70 characters. They come from the substituted observation
// when it has text, otherwise from the first eight entries of the instruction list.
QStringList TF_eDocImpressaoBoleto::LinhasInstrucaoGravadas() const {
    QStringList linhas;
    if (!observacaoSubstituida_.trimmed().isEmpty()) {
        QString resto = observacaoSubstituida_;
        // Line breaks are dropped before splitting, so only periods divide the text and a sentence
        // may run over several original lines. No space is put in their place.
        resto.remove(u'\r').remove(u'\n');
        for (int i = 0; i < 8; ++i) {
            const int ponto = resto.indexOf(u'.');
            // Once no period is left, the remaining slots are filled with empty lines, so text
            // after the last period is not returned.
            if (ponto < 0) {
                linhas << QString();
                continue;
            }
            // The period stays with its sentence, and trimming comes before the cut at 70. For
            // example, "Multa 2%. Nao receber." gives "Multa 2%.", "Nao receber." and six empty
            // lines.
            linhas << resto.left(ponto + 1).trimmed().left(70);
            resto.remove(0, ponto + 1);
        }
        return linhas;
    }
    for (int i = 0; i < 8; ++i)
        linhas << (i < boBoleto->Instrucoes.size() ? boBoleto->Instrucoes.at(i).left(70)
                                                   : QString());
    return linhas;
}

// ------------------------------------------------------------------ placeholders

QString TF_eDocImpressaoBoleto::SubstituirVariaveisObservacao(const QString& texto_,
                                                              double sequencialTitulo,
                                                              int geraObsPadraoVariaveis,
                                                              int OpcaoValor) {
    // The substitutions work on t one after another, each starting from the result of the last.
    // Values come from the current row through campo() and from queries on sequencialTitulo, so
    // both must refer to the same title.
    QString t = texto_;
    const bool frase = geraObsPadraoVariaveis == 1;
    const plat::Value titulo = chave(sequencialTitulo);
    // Returns the first column of the first row, or an empty text when there is no row or the
    // value is null, which removes the marker. The SQL must contain the parameter
    // :sequencial_titulo_receber. The queries run even if the text lacks the marker, because the
    // argument is evaluated before the replacement.
    auto primeiro = [&](const QString& sql) {
        plat::Query q;
        q.sql().setText(sql);
        q.paramByName(QStringLiteral("sequencial_titulo_receber")).setValue(titulo);
        q.open();
        return q.isEmpty() || q.field(0).isNull() ? QString() : q.field(0).asString();
    };
    // Each step edits a copy that replaces t only if the step finishes. A failed query or field
    // read therefore leaves its marker in the text and the later steps still run. Members changed
    // inside a step are not restored.
    auto passo = [&](const std::function<void(QString&)>& f) {
        QString novo = t;
        try {
            f(novo);
            t = novo;
        } catch (...) {
            // The text stays as it was before this substitution.
        }
    };
    // This picture has no thousands grouping, while the one in milhar does. Only the abatement
    // uses the grouped form.
    auto num = [](double v) { return plat::fmt::formatFloat(QStringLiteral("####0.00"), v); };
    auto milhar = [](double v) { return plat::fmt::formatFloat(QStringLiteral("#,##0.00"), v); };
    auto data = [](const plat::Field& f) {
        // A missing date returns an empty text, so its marker disappears.
        if (f.isNull() || f.asString().trimmed().isEmpty())
            return QString();
        const std::optional<QDateTime> d = plat::fmt::strToDateTime(f.asString());
        if (f.isDateTime())
            return plat::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"), f.asDateTime());
        // Throwing makes passo discard the step, so a date that cannot be read leaves its marker
        // visible instead of a blank.
        if (!d)
            throw plat::Error(QStringLiteral("data inválida"));
        return plat::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"), *d);
    };

    // A title linked to several notes prints only the one with the lowest relationship id. The
    // order number below follows the same rule.
    passo([&](QString& s) {
        s.replace(QStringLiteral("<numero nota>"),
                  primeiro(QStringLiteral(
                      "SELECT /*PRG# 9070*/ ns.numero_nota FROM "
                      "talda_fin.relacionamento_titulo_receber r "
                      "JOIN talda_mat.nota_saida ns ON ns.sequencial_nota_saida = "
                      "r.sequencial_nota_saida "
                      "WHERE r.sequencial_titulo_receber = :sequencial_titulo_receber "
                      "ORDER BY r.id_relacionamento_titulo_receb LIMIT 1")));
    });
    passo([&](QString& s) {
        s.replace(QStringLiteral("<numero pedido>"),
                  primeiro(QStringLiteral(
                      "SELECT /*PRG# 9070*/ p.numero_pedido FROM "
                      "talda_fin.relacionamento_titulo_receber r "
                      "JOIN talda_ven.pedido p ON p.sequencial_pedido = r.sequencial_pedido "
                      "WHERE r.sequencial_titulo_receber = :sequencial_titulo_receber "
                      "ORDER BY r.id_relacionamento_titulo_receb LIMIT 1")));
    });
    // Both codes share one step, so if the second query fails the first replacement is dropped as
    // well.
    passo([&](QString& s) {
        s.replace(QStringLiteral("<codigo cliente>"),
                  primeiro(QStringLiteral(
                      "SELECT /*PRG# 9070*/ codigo_cliente FROM talda_fin.titulo_receber "
                      "WHERE sequencial_titulo_receber = :sequencial_titulo_receber")));
        s.replace(QStringLiteral("<codigo agente>"),
                  primeiro(QStringLiteral(
                      "SELECT /*PRG# 9070*/ codigo_representante FROM talda_fin.titulo_receber "
                      "WHERE sequencial_titulo_receber = :sequencial_titulo_receber")));
    });
    // Cleared outside the step so that a text without the marker leaves 0. ComporInstrucoes reads
    // it to decide about the abatement field.
    ObservacaoValorAbatimento = 0;
    passo([&](QString& s) {
        const QString marca = QStringLiteral("<valor abatimento>");
        if (s.contains(marca))
            ObservacaoValorAbatimento = 1;
        const double abatimento = campo("desconto_abatimento").asFloat();
        QString valor;
        // Without phrases the number is always printed, zero included. With phrases, an abatement
        // of 25.50 and option 0 give a whole sentence, while a zero abatement or another option
        // simply removes the marker.
        if (!frase)
            valor = milhar(abatimento);
        else if (abatimento > 0 && OpcaoValor == 0)
            valor = QStringLiteral(" Conceder Abatimento de R$") + milhar(abatimento) +
                    QStringLiteral(" sobre o Valor do Título");
        s.replace(marca, valor);
    });
    passo([&](QString& s) {
        s.replace(QStringLiteral("<valor_multa>"), num(campo("valor_multa").asFloat()));
    });
    // Follows the same pattern as the abatement flag: it records that the text had the marker,
    // whatever the number of days.
    ObservacaoDiasProtesto = 0;
    passo([&](QString& s) {
        const QString marca = QStringLiteral("<dias protesto>");
        if (s.contains(marca))
            ObservacaoDiasProtesto = 1;
        const qint64 dias = campo("dias_protesto").asInteger();
        QString valor;
        // With phrases, 5 gives "Sujeito a Protesto após 5 dias do Vencimento" and 0 removes the
        // marker. Without them the bare number is printed, even 0.
        if (!frase)
            valor = QString::number(dias);
        else if (dias > 0)
            valor = QStringLiteral("Sujeito a Protesto após ") + QString::number(dias) +
                    QStringLiteral(" dias do Vencimento");
        s.replace(marca, valor);
    });
    passo([&](QString& s) {
        // This marker and the one with an underscore above take the same column, so observations
        // may use either spelling. The next two markers likewise share the multa column.
        s.replace(QStringLiteral("<valor multa>"), num(campo("valor_multa").asFloat()));
        s.replace(QStringLiteral("<multa>"), num(campo("multa").asFloat()));
        s.replace(QStringLiteral("<percentual multa>"), num(campo("multa").asFloat()));
    });
    passo([&](QString& s) {
        s.replace(QStringLiteral("<valor mora diaria>"), num(campo("mora_diaria").asFloat()));
        s.replace(QStringLiteral("<percentual mora diaria>"),
                  num(campo("percentual_mora_diaria").asFloat()));
    });
    passo([&](QString& s) {
        s.replace(QStringLiteral("<valor desconto>"), num(campo("valor_desconto").asFloat()));
        s.replace(QStringLiteral("<percentual desconto>"), num(campo("desconto").asFloat()));
    });
    // The two dates have separate steps, so an unreadable discount date does not stop the protest
    // date from being filled in.
    passo([&](QString& s) {
        s.replace(QStringLiteral("<data desconto>"), data(campo("data_desconto")));
    });
    passo([&](QString& s) {
        s.replace(QStringLiteral("<data protesto>"), data(campo("data_protesto")));
    });
    // Markers that match none of the names above, including ones written in another letter case,
    // are still in the returned text.
    return t;
}

}  // namespace boleto
