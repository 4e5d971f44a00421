#!/usr/bin/env bash
# The README's Neovim snippet, which Neovim itself cannot run here (nvim-lint
# is no Debian package): its syntax checked by luac5.4 -p, then the snippet
# run by lua5.4 with stand-ins for Neovim's and nvim-lint's functions, which
# record what it sets up. The linter must run memscribe-lint --format=gcc,
# its pattern must take the line, column, severity and message from every
# line the lint writes, each severity must have its level, and an
# autocommand for *.stm must call try_lint().
#   neovim_test.sh SOURCE_DIR PROGRAM_DIR WORK_DIR
# Exits 77 (skipped) where Lua 5.4 is not installed.
set -euo pipefail
source_dir=$1 program_dir=$2 work=$3

command -v luac5.4 >/dev/null && command -v lua5.4 >/dev/null || { echo "skipped: lua5.4 is not installed"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
cd "$work"

sed -n '/^```lua$/,/^```$/{/^```/d;p}' "$source_dir/README.md" >snippet.lua
[[ -s snippet.lua ]] || { echo "README.md has no Lua snippet"; exit 1; }
luac5.4 -p snippet.lua

printf 'wal 0x10 0 0\nWal 1\nwal 1 2 0x100\n' >slips.stm
status=0
"$program_dir/memscribe-lint" --format=gcc slips.stm >findings || status=$?
((status == 1)) || { echo "memscribe-lint exited $status"; exit 1; }

cat >harness.lua <<'END'
local recorded = { autocmds = {}, linted = 0 }
local lint = {
  linters = {},
  linters_by_ft = {},
  try_lint = function() recorded.linted = recorded.linted + 1 end,
}
local parser = {
  from_pattern = function(pattern, groups, severities)
    recorded.pattern, recorded.groups, recorded.severities = pattern, groups, severities
    return 'parser'
  end,
}
package.loaded['lint'] = lint
package.loaded['lint.parser'] = parser
vim = {
  diagnostic = { severity = { ERROR = 1, WARN = 2, INFO = 3, HINT = 4 } },
  api = {
    nvim_create_autocmd = function(events, options)
      table.insert(recorded.autocmds, { events = events, options = options })
    end,
  },
}
dofile('snippet.lua')

local function fail(text) io.stderr:write(text, '\n') os.exit(1) end
local linter = lint.linters.memscribe or fail('no linter memscribe')
if linter.cmd ~= 'memscribe-lint' or linter.args[1] ~= '--format=gcc' or linter.parser ~= 'parser' then
  fail('the linter runs ' .. tostring(linter.cmd) .. ' ' .. table.concat(linter.args or {}, ' '))
end
if not linter.ignore_exitcode then fail('the linter takes status 1, a finding, for a failure') end
if (lint.linters_by_ft.memscribe or {})[1] ~= 'memscribe' then fail('the filetype memscribe has no linter') end

-- Each finding as the parser's groups would give it.
for line in io.lines('findings') do
  local captures = { line:match(recorded.pattern) }
  if #captures == 0 then fail('the pattern does not match: ' .. line) end
  local finding = {}
  for i, name in ipairs(recorded.groups) do finding[name] = captures[i] end
  local lnum, col, severity, message = line:match('^slips%.stm:(%d+):(%d+): (%a+): (.*)$')
  if finding.lnum ~= lnum or finding.col ~= col or finding.severity ~= severity or finding.message ~= message then
    fail('the pattern reads ' .. line .. ' as ' .. tostring(finding.lnum) .. ':' .. tostring(finding.col)
      .. ' ' .. tostring(finding.severity) .. ' ' .. tostring(finding.message))
  end
  if not recorded.severities[severity] then fail('no level for the severity ' .. severity) end
end
local levels = recorded.severities
if levels.error ~= vim.diagnostic.severity.ERROR or levels.warning ~= vim.diagnostic.severity.WARN
    or levels.note ~= vim.diagnostic.severity.INFO then
  fail('the severities map to the wrong levels')
end

-- The autocommand, on a script, runs the linter.
local found = false
for _, autocmd in ipairs(recorded.autocmds) do
  if autocmd.options.pattern == '*.stm' and autocmd.options.callback then
    local before = recorded.linted
    autocmd.options.callback()
    found = found or recorded.linted == before + 1
  end
end
if not found then fail('no autocommand for *.stm calls try_lint()') end
print('neovim: the snippet parses, reads every finding and lints *.stm from its autocommand')
END
lua5.4 harness.lua
