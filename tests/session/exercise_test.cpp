// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A prepared exercise as both front ends read it: the link and the file, the
// settings applied through the settings form in the main window's order,
// refusals and unknown keys named in one message, and a saved exercise that
// reads back to the same population and settings.
#include "session/exercise.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/teaching_aids.h"
#include "core/core_state.h"
#include "core/population_file.h"
#include "core/sampler.h"
#include "core/texts.h"
#include "tests/support/core_support.h"

namespace {

// stad.pop loaded as "Lees populatie" leaves it, the form showing it.
void LoadTown(TSettingsForm& form) {
  // CoreState is shared by all forms, so the reset comes first. A test that calls this a second
  // time starts again from the loaded defaults, and whatever it finds set afterwards came from the
  // exercise it applied then.
  FreshProcess();
  SetLanguage(TLanguage::Dutch);
  form.Start();
  LoadPopulationFile(SourcePath("examples/stad.pop"), TAfterLoad::kLoadAction);
  // Comes after the load, as the form takes over the population that is in CoreState at this
  // moment.
  form.ShowLoadedPopulation();
}

TEST(ExerciseLink, EveryKeyIsAppliedAsTheControlsWouldSetIt) {
  TSettingsForm form;
  LoadTown(form);
  // Values arrive percent-encoded: %2C is a comma, so xmin is read as 30,5, and %20 is a space.
  // Variables may be given by number (doel=2) or by name (nrvar=Leeftijd), and yes is taken as
  // "ja" or "Ja".
  const TExercise exercise = ReadExerciseLink(
      "#voorbeeld=stad.pop&n=250&doel=2&nonrespons=ja&nrvar=Leeftijd&nrlaag=90&nrhoog=20&weging=Ja&"
      "weegvar=Leeftijdsklasse&simulaties=300&modus=intervallen&xmin=30%2C5&xmax=60&compressie=4&start=7&"
      "titel=Oefening%203&tekst=Kies%20%3Cb%3E%26%20kijk");
  EXPECT_EQ(exercise.example, "stad.pop");
  EXPECT_EQ(exercise.title, "Oefening 3");
  EXPECT_EQ(exercise.text, "Kies <b>& kijk");
  // Puts the generator on another seed with five outputs used, so that the checks at the end can
  // only pass if start=7 sets the seed and also returns the output count to 0.
  RestartGenerator(99);
  for (int k = 0; k < 5; ++k) (void)NextRandomOutput();
  EXPECT_EQ(ApplyExercise(form, exercise), "");
  const TCoreState& s = CoreState;
  EXPECT_EQ(s.MM, 250);
  EXPECT_EQ(s.TRGVAR, 2);
  EXPECT_TRUE(s.NONRESP);
  EXPECT_EQ(s.NRPVAR, 2);
  // The link gives percentages of non-response, the state holds the fraction that responds: 90
  // becomes about 0.1 and 20 about 0.8. The sum is done in float and then widened, as 1.0f - 0.9f
  // differs from the double 0.1 by more than EXPECT_DOUBLE_EQ allows.
  EXPECT_DOUBLE_EQ(s.NR1, static_cast<double>(1.0f - 90.0f / 100.0f));
  EXPECT_DOUBLE_EQ(s.NR2, static_cast<double>(1.0f - 20.0f / 100.0f));
  EXPECT_TRUE(s.WEIGHTING);
  EXPECT_EQ(s.AUXVAR, 3);
  EXPECT_EQ(s.SIM, 300);
  EXPECT_TRUE(s.INTERVAL);
  // The bounds after the target: typed for it, not reset by choosing it.
  EXPECT_DOUBLE_EQ(s.LBOUND, 30.5);
  EXPECT_DOUBLE_EQ(s.UBOUND, 60);
  // The form keeps the text as typed, with its comma, beside the number 30.5 in the state.
  EXPECT_EQ(form.AcceptedText(TSettingsField::kLowBound), "30,5");
  EXPECT_EQ(s.COMPRESSION, 4);
  // The generator as a fresh start with seed 7 leaves it.
  EXPECT_EQ(GeneratorSeed(), 7u);
  EXPECT_EQ(GeneratorOutputs(), 0u);
  EXPECT_EQ(GeneratorStart().seed, 7u);
}

// Mixes nine keys that are refused or unknown with two good ones, simulaties and nrlaag, to show
// that a refusal does not end the applying.
TEST(ExerciseLink, RefusedValuesAndUnknownKeysAreNamedInOneMessageAndTheRestApplies) {
  TSettingsForm form;
  LoadTown(form);
  const TExercise exercise =
      ReadExerciseLink("voorbeeld=stad.pop&n=50000&kleur=rood&doel=Geen&simulaties=200&nonrespons=misschien&"
                       "modus=grafiek&compressie=3&start=-1&xmax=1.000%2C5&nrlaag=95");
  const std::string message = ApplyExercise(form, exercise);
  // The lines do not follow the link: xmax stands after compressie and start there but is named
  // before them, and the unknown kleur, second in the link, comes last. Values are shown decoded,
  // so 1.000%2C5 reads 1.000,5.
  EXPECT_EQ(message,
            "De oefening zet Omvang steekproef op 50000: Ongeldige waarde: een geheel getal van 2 tot en met 30000\n"
            "De oefening zet Doelvariabele op Geen: Ongeldige waarde: een variabele van deze populatie, met haar "
            "naam of een nummer van 1 tot en met 7\n"
            "De oefening zet Genereer non-respons op misschien: Ongeldige waarde: ja of nee\n"
            "De oefening zet Soort simulatie op grafiek: Ongeldige waarde: schattingen of intervallen\n"
            "De oefening zet Bovengrens van de X-as op 1.000,5: Ongeldige waarde: een getal met een punt of een "
            "komma als decimaalteken; gebruik geen punt voor duizendtallen\n"
            "De oefening zet Verticale compressiefactor op 3: Ongeldige waarde: 1, 2, 4 of 8\n"
            "De oefening zet Start van de generator op -1: Ongeldige waarde: een geheel getal van 0 tot en met "
            "2147483647\n"
            "De oefening noemt een onbekende instelling: kleur");
  const TCoreState& s = CoreState;
  // Each refused setting keeps what the load gave it, its field not refused.
  EXPECT_EQ(s.MM, 100);
  // A refused value from an exercise leaves no mark on the field: it is not flagged, and its
  // accepted text is again the 100 of the load.
  EXPECT_FALSE(form.IsRefused(TSettingsField::kSampleSize));
  EXPECT_EQ(form.AcceptedText(TSettingsField::kSampleSize), "100");
  EXPECT_EQ(s.TRGVAR, 1);
  EXPECT_FALSE(s.NONRESP);
  EXPECT_FALSE(s.INTERVAL);
  EXPECT_EQ(s.COMPRESSION, 1);
  EXPECT_FALSE(form.IsRefused(TSettingsField::kUppBound));
  EXPECT_DOUBLE_EQ(s.UBOUND, 1);
  // ... and the rest applies.
  EXPECT_EQ(s.SIM, 200);
  // The rate is stored although nonrespons itself was refused and NONRESP stayed false; the two
  // settings do not depend on each other here.
  EXPECT_DOUBLE_EQ(s.NR1, static_cast<double>(1.0f - 95.0f / 100.0f));
}

// The town is loaded in Dutch and the language changed afterwards, so the English variable names
// must be matched when the exercise is applied: Age finds variable 2 and "Age class" variable 3,
// the same ones as Leeftijd and Leeftijdsklasse. The sample size 1 is one below the lowest
// allowed.
TEST(ExerciseLink, EnglishNamesTheControlsAndTakesTheExamplesEnglishNames) {
  TSettingsForm form;
  LoadTown(form);
  SetLanguage(TLanguage::English);
  const std::string message = ApplyExercise(form, ReadExerciseLink("n=1&nrvar=Age&weegvar=Age%20class"));
  // The language is global, so it goes back to Dutch before the checks, whatever their result.
  SetLanguage(TLanguage::Dutch);
  EXPECT_EQ(message, "The exercise sets Sample size to 1: Invalid value: a whole number from 2 to 30000 inclusive");
  EXPECT_EQ(CoreState.NRPVAR, 2);
  EXPECT_EQ(CoreState.AUXVAR, 3);
}

TEST(ExerciseLink, AnExampleKavrundLacksIsRefusedAndPercentSignsStand) {
  // %2F decodes to a slash, giving ../geheim.pop. The name is refused while the link is read,
  // before there is an exercise to apply.
  EXPECT_THROW(ReadExerciseLink("voorbeeld=..%2Fgeheim.pop"), TExerciseError);
  // A percent sign is decoded only when two hexadecimal digits follow it. Here "%&" has none and
  // the last "%4" has just one, so both stay as text.
  EXPECT_EQ(PercentDecoded("50%&%4"), "50%&%4");
  // Hexadecimal digits count in either case, and C3 A9 gives the two UTF-8 bytes of one letter.
  EXPECT_EQ(PercentDecoded("a%2fb%C3%A9"), "a/b\xC3\xA9");
  const std::string odd = "a b&c=d#%\xC3\xA9";
  EXPECT_EQ(PercentDecoded(PercentEncoded(odd)), odd);
  // Control characters of a title become spaces; nothing else is changed.
  EXPECT_EQ(ReadExerciseLink("titel=a%00b%0D%0Ac%1Bd").title, "a b\nc d");
}

// "Ontwerp en schatter" in a link: the size variable and the auxiliary by
// name, the design and the estimator by word; refused as the lists refuse;
// a link of the settings sets them again, and a default run's link has none.
TEST(ExerciseLink, TheDesignAndTheEstimator) {
  TSettingsForm form;
  LoadTown(form);
  EXPECT_EQ(ExerciseLink(CurrentExercise(form, "", "", "stad.pop")).find("ontwerp"), std::string::npos);
  // In this link ontwerp stands before the size variable it uses and schatter before its
  // auxiliary. The empty message shows that the order of the keys in a link does not matter.
  ASSERT_EQ(ApplyExercise(form, ReadExerciseLink("doel=Inkomen&ontwerp=ongelijk&grootte=Leeftijd&schatter=regressie&"
                                                 "hulpvar=Leeftijd")),
            "");
  // A reference, so the checks further down see what the second form has applied since.
  const TCoreState& s = CoreState;
  EXPECT_EQ(s.DESIGN, UNEQUAL);
  EXPECT_EQ(s.SIZEVAR, 2);
  EXPECT_EQ(s.ESTIMATOR, REGRES);
  EXPECT_EQ(s.HLPVAR, 2);
  const std::string link = ExerciseLink(CurrentExercise(form, "", "", "stad.pop"));
  // The written link has an order of its own, with each variable ahead of the choice that uses it:
  // grootte before ontwerp, hulpvar before schatter.
  EXPECT_NE(link.find("&grootte=Leeftijd&ontwerp=ongelijk&hulpvar=Leeftijd&schatter=regressie"), std::string::npos)
      << link;
  TSettingsForm other;
  LoadTown(other);
  ASSERT_EQ(ApplyExercise(other, ReadExerciseLink(link)), "");
  EXPECT_EQ(s.DESIGN, UNEQUAL);
  EXPECT_EQ(s.ESTIMATOR, REGRES);

  // Loading again clears the design and estimator set above; otherwise EQUAL and DIRECT below
  // could not show that the refused values were left out.
  LoadTown(other);
  const std::string message =
      ApplyExercise(other, ReadExerciseLink("ontwerp=scheef&hulpvar=Stemt%20Zeelicht&schatter=ratio"));
  EXPECT_NE(message.find("De oefening zet Ontwerp op scheef: Ongeldige waarde: gelijk of ongelijk"), std::string::npos)
      << message;
  // Another kind of refusal than scheef: ratio is a known word, but it is turned down because of
  // the auxiliary variable chosen with it, and the message gives that reason instead of a list of
  // words.
  EXPECT_NE(message.find("De oefening zet Schatter op ratio: De ratioschatter met de hulpvariabele"), std::string::npos)
      << message;
  EXPECT_EQ(s.DESIGN, EQUAL);
  EXPECT_EQ(s.ESTIMATOR, DIRECT);
}

// "vergelijk": the aid on at opening, written only when on, refused like
// every yes/no key.
TEST(ExerciseLink, TheComparisonAidIsSwitchedByItsKey) {
  TSettingsForm form;
  LoadTown(form);
  // The aids are kept outside CoreState, in a global of their own, so the test clears them here
  // and once more at its end.
  AidChoices() = TAidChoices{};
  EXPECT_EQ(ExerciseLink(CurrentExercise(form, "", "", "stad.pop")).find("vergelijk"), std::string::npos);
  // The yes/no words are read without regard to case; the link written below has "ja" in small
  // letters.
  ASSERT_EQ(ApplyExercise(form, ReadExerciseLink("schatter=ratio&hulpvar=Leeftijd&vergelijk=JA")), "");
  EXPECT_TRUE(AidChoices().compareDirect);
  const std::string link = ExerciseLink(CurrentExercise(form, "", "", "stad.pop"));
  EXPECT_NE(link.find("&schatter=ratio&vergelijk=ja&"), std::string::npos) << link;
  // Switched off by hand, so that only the written link can turn the aid on again.
  AidChoices() = TAidChoices{};
  ASSERT_EQ(ApplyExercise(form, ReadExerciseLink(link)), "");
  EXPECT_TRUE(AidChoices().compareDirect);
  ASSERT_EQ(ApplyExercise(form, ReadExerciseLink("vergelijk=nee")), "");
  EXPECT_FALSE(AidChoices().compareDirect);
  const std::string message = ApplyExercise(form, ReadExerciseLink("vergelijk=soms"));
  EXPECT_EQ(message, "De oefening zet Vergelijk met de directe schatter op soms: Ongeldige waarde: ja of nee");
  EXPECT_FALSE(AidChoices().compareDirect);
  SetLanguage(TLanguage::English);
  EXPECT_NE(ApplyExercise(form, ReadExerciseLink("vergelijk=soms")).find("Compare with the direct estimator"),
            std::string::npos);
  SetLanguage(TLanguage::Dutch);
  AidChoices() = TAidChoices{};
}

// Goes the whole way round: apply a link, take the current settings, write them as a link, read
// that into a second form on a freshly loaded town.
TEST(ExerciseLink, TheCurrentSettingsGiveALinkThatSetsThemAgain) {
  TSettingsForm form;
  LoadTown(form);
  ASSERT_EQ(ApplyExercise(form, ReadExerciseLink("n=321&doel=Inkomen&nonrespons=ja&nrvar=3&xmin=1000&start=12")), "");
  const TExercise saved = CurrentExercise(form, "Eigen & oefening", "Regel 1\nRegel 2", "stad.pop");
  const std::string link = ExerciseLink(saved);
  EXPECT_EQ(link.substr(0, 40), "voorbeeld=stad.pop&n=321&doel=Inkomen&no");
  EXPECT_NE(link.find("&start=12&"), std::string::npos);
  // The ampersand of the title is written as %26, since a bare one would end the value, and the
  // newline in the text as %0A.
  EXPECT_NE(link.find("titel=Eigen%20%26%20oefening&tekst=Regel%201%0ARegel%202"), std::string::npos);

  TSettingsForm other;
  LoadTown(other);
  const TExercise read = ReadExerciseLink(link);
  EXPECT_EQ(read.title, "Eigen & oefening");
  EXPECT_EQ(read.text, "Regel 1\nRegel 2");
  EXPECT_EQ(ApplyExercise(other, read), "");
  const TCoreState& s = CoreState;
  EXPECT_EQ(s.MM, 321);
  // Inkomen was written by name and is found again as variable 4.
  EXPECT_EQ(s.TRGVAR, 4);
  EXPECT_EQ(s.NRPVAR, 3);
  EXPECT_TRUE(s.NONRESP);
  EXPECT_DOUBLE_EQ(s.LBOUND, 1000);
  EXPECT_EQ(GeneratorSeed(), 12u);
}

TEST(ExerciseFile, ASavedExerciseCarriesThePopulationAndReadsBackToIt) {
  TSettingsForm form;
  LoadTown(form);
  ASSERT_EQ(ApplyExercise(form, ReadExerciseLink("n=40&weging=ja&weegvar=Wijk&compressie=2")), "");
  // A copy, unlike the references in the other tests, because the load below overwrites CoreState.
  const TCoreState before = CoreState;
  // No example name is given, so the file carries the records themselves instead of pointing to an
  // example.
  const std::string file = ExerciseFileText(CurrentExercise(form, "Wijken", "Kijk naar\nde wijken.", ""));
  ASSERT_TRUE(IsExerciseFile(file));

  const TExercise read = ReadExerciseFile(file);
  EXPECT_EQ(read.example, "");
  EXPECT_EQ(read.title, "Wijken");
  EXPECT_EQ(read.text, "Kijk naar\nde wijken.");
  TSettingsForm other;
  // Not LoadTown: stad.pop must not be loaded here, so that the population compared below can only
  // come from the file's own bytes.
  FreshProcess();
  other.Start();
  TLoadReport report;
  ASSERT_EQ(LoadPopulationBytes(read.population, "wijken.kavrund", TAfterLoad::kLoadAction, {}, report),
            TLoadOutcome::kLoaded);
  other.ShowLoadedPopulation();
  EXPECT_EQ(ApplyExercise(other, read), "");
  const TCoreState& s = CoreState;
  EXPECT_EQ(s.POPNAME, before.POPNAME);
  // N and P must be equal before going on, as the loops below use them as bounds for both states.
  // Variables and records are counted from 1.
  ASSERT_EQ(s.N, before.N);
  ASSERT_EQ(s.P, before.P);
  for (int v = 1; v <= s.P; ++v) {
    EXPECT_EQ(s.VARNAME[v], before.VARNAME[v]);
    EXPECT_EQ(s.PERCENTAGE[v], before.PERCENTAGE[v]);
  }
  for (int i = 1; i <= s.N; ++i)
    for (int v = 1; v <= s.P; ++v) ASSERT_EQ(s.DATA[i][v], before.DATA[i][v]) << i << " " << v;
  EXPECT_EQ(s.MM, 40);
  EXPECT_TRUE(s.WEIGHTING);
  EXPECT_EQ(s.AUXVAR, 6);
  EXPECT_EQ(s.COMPRESSION, 2);
}

TEST(ExerciseFile, APercentageVariableWithAFullLengthNameStaysAPercentage) {
  // As a table's yes/no column leaves it: 20 bytes of name, a percentage.
  TSettingsForm form;
  FreshProcess();
  form.Start();
  TLoadReport report;
  ASSERT_EQ(LoadPopulationBytes("Eigen\n3 2\nHeeft een eigen huis\nLeeftijd\n1 20\n0 30\n1 40\n", "t.pop",
                                TAfterLoad::kLoadAction, {}, report),
            TLoadOutcome::kLoaded);
  // Set by hand between the load and ShowLoadedPopulation, so the form already meets variable 1 as
  // a percentage.
  CoreState.PERCENTAGE[1] = true;
  form.ShowLoadedPopulation();
  ASSERT_EQ(ApplyExercise(form, ReadExerciseLink("doel=1&xmin=25")), "");
  const TExercise saved = CurrentExercise(form, "", "", "");
  // This target is written by its number, where Inkomen went by name. The number still points to
  // it after the name has come back shortened, as checked below.
  EXPECT_NE(ExerciseLink(saved).find("doel=1&"), std::string::npos);

  TSettingsForm other;
  FreshProcess();
  other.Start();
  const TExercise read = ReadExerciseFile(ExerciseFileText(saved));
  ASSERT_EQ(LoadPopulationBytes(read.population, "t.kavrund", TAfterLoad::kLoadAction, {}, report),
            TLoadOutcome::kLoaded);
  other.ShowLoadedPopulation();
  EXPECT_EQ(ApplyExercise(other, read), "");
  EXPECT_TRUE(CoreState.PERCENTAGE[1]);
  // The flag survives at the cost of the name, which returns with 18 of its 20 bytes: "huis" has
  // lost its last two letters.
  EXPECT_EQ(CoreState.VARNAME[1], "Heeft een eigen hu");
  // A bound on a percentage variable is typed in percent and held as a fraction, so xmin=25
  // becomes 0.25.
  EXPECT_DOUBLE_EQ(CoreState.LBOUND, 0.25);
}

TEST(ExerciseFile, FaultsAreNamedAndLineEndsOfAnyKindRead) {
  const struct {
    std::string bytes;
    std::string message;
  } kFaults[] = {
      {"Stad\n3 1\n", "Dit is geen oefening van Kavrund."},
      {"Kavrund-oefening 2\nvoorbeeld=stad.pop\n", "Deze oefening is gemaakt voor een nieuwere versie van Kavrund (Kavrund-oefening 2)."},
      {"Kavrund-oefening 1\nn=5\n", "De oefening noemt geen populatie: voorbeeld=... of een regel populatie met de populatie erna ontbreekt."},
      {"Kavrund-oefening 1\n\nn 5\n", "Regel 3 van de oefening is geen instelling (sleutel=waarde): n 5"},
      {"Kavrund-oefening 1\nvoorbeeld=stad.pop\npopulatie\nA\n2 1\nx\n1\n2\n", "De oefening noemt een voorbeeld én heeft een eigen populatie."},
      {"Kavrund-oefening 1\npopulatie\n", "Na de regel populatie staat geen populatie."},
      {"Kavrund-oefening 1\n" + std::string(70000, '#') + "\npopulatie\nA\n", "De oefening heeft te veel instellingen vóór de populatie."},
  };
  for (const auto& fault : kFaults) {
    try {
      (void)ReadExerciseFile(fault.bytes);
      // Reached only when the faulty text was read without an exception.
      ADD_FAILURE() << "read: " << fault.message;
    } catch (const TExerciseError& e) {
      EXPECT_EQ(e.what(), fault.message);
    }
  }
  // Ends its lines with CR, LF and CR LF in turn. The comment line is skipped, and titel is kept
  // apart from the settings, which leaves n as the only one.
  const TExercise read = ReadExerciseFile("Kavrund-oefening 1\r# opmerking\rn=5\r\ntitel=T\npopulatie\rA\r2 1\r");
  EXPECT_EQ(read.title, "T");
  ASSERT_EQ(read.settings.size(), 1u);
  EXPECT_EQ(read.settings[0].second, "5");
  // What follows the populatie line is passed on byte for byte, its CR line ends included;
  // splitting it is left to the population reader.
  EXPECT_EQ(read.population, "A\r2 1\r");
}

// Reading the exercise does not look into the records, so the faulty 2,5 passes there and is only
// refused by LoadPopulationBytes, with that reader's exception type.
TEST(ExerciseFile, TheEmbeddedRecordsAreReadWithThePopulationFilesRules) {
  // A fault in the records gets the population file's own message.
  const TExercise read = ReadExerciseFile("Kavrund-oefening 1\npopulatie\nA\n2 1\nx\n1\n2,5\n");
  FreshProcess();
  TLoadReport report;
  try {
    (void)LoadPopulationBytes(read.population, "les.kavrund", TAfterLoad::kLoadAction, {}, report);
    ADD_FAILURE() << "loaded";
  } catch (const TPopulationFileError& e) {
    EXPECT_NE(std::string(e.what()).find("2,5"), std::string::npos) << e.what();
  }
  // The failed load leaves no half-read population behind that counts as available.
  EXPECT_FALSE(CoreState.DATAAVAILABLE);
}

TEST(ExerciseFile, FileNamesFromTitlesAreSafe) {
  // The colon and the slash are dropped, and the two spaces that stood around the slash shrink to
  // one.
  EXPECT_EQ(ExerciseFileName("Oefening 3: weging / wijk"), "Oefening 3 weging wijk");
  EXPECT_EQ(ExerciseFileName("../../etc/passwd"), "etcpasswd");
  // When no character is left, a fixed name takes the place of an empty one.
  EXPECT_EQ(ExerciseFileName("<>:*?"), "oefening");
  // Long titles are cut: 100 letters give a name of 60.
  EXPECT_EQ(ExerciseFileName(std::string(100, 'a')).size(), 60u);
}

}  // namespace
