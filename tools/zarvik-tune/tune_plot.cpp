// SPDX-License-Identifier: GPL-3.0-or-later
#include "tune_plot.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/atomic_file.h"

namespace {

// gnuplot text in single quotes: a quote is doubled.
std::string Quoted(const std::string &text) {
    // Newlines and carriage returns are dropped because a gnuplot command ends at the line end;
    // "it's" becomes 'it''s'.
    std::string q = "'";
    for (char c : text) {
        if (c == '\'')
            q += '\'';
        if (c != '\n' && c != '\r')
            q += c;
    }
    return q + "'";
}

std::string Script(const std::vector<std::string> &factors, const std::string &title) {
    std::ostringstream gp;
    const int panels = static_cast<int>(factors.size());
    // The height is 120 plus 180 per factor panel, e.g. 3 factors give 800 × 660.
    gp << "# Draws factors.svg and score.svg from plot.dat: gnuplot plot.gp\n"
       << "set terminal svg size 800," << 120 + 180 * panels
       << " dynamic noenhanced font 'sans,11' background rgb 'white'\n"
       << "set output 'factors.svg'\n"
       << "set grid\nset key off\n"
       << "set multiplot layout " << panels << ",1 title " << Quoted(title + ": factors") << '\n';
    for (int i = 0; i < panels; ++i) {
        gp << "set title " << Quoted(factors[static_cast<std::size_t>(i)]) << '\n'
           << (i + 1 == panels ? "set xlabel 'iteration'\n" : "unset xlabel\n")
           << "plot 'plot.dat' using 1:" << 4 + i << " with lines linewidth 2\n";
    }
    gp << "unset multiplot\n"
       << "set terminal svg size 800,400 dynamic noenhanced font 'sans,11' background rgb "
          "'white'\n"
       << "set output 'score.svg'\n"
       << "set title " << Quoted(title + ": score per iteration") << '\n'
       << "set xlabel 'iteration'\nset ylabel 'score'\nset yrange [0:1]\nset key on\n"
       << "plot 'plot.dat' using 1:2 with points pointtype 7 pointsize 0.4 title 'iteration', "
          "'' using 1:3 with lines linewidth 2 title 'running mean'\n";
    return gp.str();
}

} // namespace

bool DrawTunePlots(const std::string &dir, const std::vector<std::string> &factors,
                   const std::vector<PlotRow> &rows, const std::string &title,
                   std::string &message) {
    namespace fs = std::filesystem;
    // 1. The data: iteration, score, running mean over a tenth of the run, every factor.
    const std::size_t window = std::max<std::size_t>(1, rows.size() / 10);
    // The running mean covers a tenth of the rows and at least 1, e.g. 35 rows give a window of 3.
    const bool wrote =
        WriteFileAtomically((fs::path(dir) / "plot.dat").string(),
                            [&](std::ostream &out) {
                                out.precision(10);
                                out << "# iteration score running-mean";
                                for (const std::string &f : factors)
                                    out << ' ' << f;
                                out << '\n';
                                double sum = 0;
                                for (std::size_t i = 0; i < rows.size(); ++i) {
                                    sum += rows[i].score;
                                    // A sliding sum: once the window is full, the score that falls
                                    // out of it is subtracted, and n counts only the rows inside
                                    // the window, so the first rows average fewer scores.
                                    if (i >= window)
                                        sum -= rows[i - window].score;
                                    const std::size_t n = std::min(i + 1, window);
                                    out << rows[i].iteration << ' ' << rows[i].score << ' '
                                        << sum / static_cast<double>(n);
                                    for (double v : rows[i].theta)
                                        out << ' ' << v;
                                    out << '\n';
                                }
                            }) &&
        WriteFileAtomically((fs::path(dir) / "plot.gp").string(),
                            [&](std::ostream &out) { out << Script(factors, title); });
    if (!wrote) {
        message = "cannot write the plot data in '" + dir + "'";
        return false;
    }

    // 2. gnuplot draws them in the run's folder.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        // Only stdout is silenced; gnuplot's stderr stays visible.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        execlp("gnuplot", "gnuplot", "plot.gp", static_cast<char *>(nullptr));
        // exec returns only on failure: 127 means gnuplot was not found, anything else gives 126,
        // so the parent can tell a missing program from a failure.
        _exit(errno == ENOENT ? 127 : 126);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0) {
        message = "cannot start gnuplot: no plots drawn";
        return false;
    }
    // Exit status 127 from the child is taken to mean a missing gnuplot; the message names the
    // command to draw the plots later by hand.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        message = "gnuplot is not installed: no plots drawn (Debian: gnuplot-nox; then run "
                  "'gnuplot plot.gp' in '" +
                  dir + "')";
        return false;
    }
    // Killed by a signal or exiting with any nonzero status other than 127.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        message = "gnuplot failed: no plots drawn";
        return false;
    }
    return true;
}
