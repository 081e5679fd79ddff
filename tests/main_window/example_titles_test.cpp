// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The titles of the shipped examples fit the two-line title label of the
// panel "Populatie" (170 x 35), measured with the label's own font and word
// wrapping, so that no sliver of a third line shows.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include "core/core_state.h"
#include "main_window/main_form.h"
#include "tests/main_window/main_window_support.h"

namespace {

class ExampleTitlesTest : public testing::Test, public TMainWindowFixture {};

TEST_F(ExampleTitlesTest, EveryExampleTitleFitsTwoLinesOfTheTitleLabel) {
  for (const char* file : {"examples/stad.pop", "examples/klas.pop", "examples/groot.pop"}) {
    SCOPED_TRACE(file);
    Load(QString::fromStdString(SourcePath(file)));
    ASSERT_TRUE(CoreState.DATAAVAILABLE);
    const QLabel* label = form->PopLab1;
    ASSERT_EQ(label->size(), QSize(170, 35));
    ASSERT_TRUE(label->wordWrap());
    const QString title = label->text();
    EXPECT_FALSE(title.isEmpty());
    const QFontMetrics metrics(label->font());
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, label->width(), 1000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
    EXPECT_LE(needed.height(), 2 * metrics.lineSpacing()) << title.toStdString();
    EXPECT_LE(needed.height(), label->height()) << title.toStdString();
    EXPECT_LE(needed.width(), label->width()) << title.toStdString();
  }
}

}  // namespace
