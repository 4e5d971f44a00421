# memscribe.mk: memory images from stimulus scripts, for a Makefile of one's
# own. Set MEMSCRIBE_SCRIPTS and the settings, then include this file; the
# rules and MEMSCRIBE_IMAGES are made as it is read:
#
#   MEMSCRIBE_SCRIPTS := stim/a.stm stim/dma/b.stm
#   include $(or $(shell pkg-config --variable=makefile memscribe),$(error memscribe.pc not found: install memscribe or set PKG_CONFIG_PATH))
#
# Settings (paths are relative to the including Makefile's folder):
#   MEMSCRIBE_BUILD_DIR     where the images go (. puts them beside the scripts)
#   MEMSCRIBE               the converter
#   MEMSCRIBE_LINT          the lint, run on each script first (empty: none)
#   MEMSCRIBE_LINT_OPTIONS  options for the lint after --format=gcc
# It gives MEMSCRIBE_IMAGES, MEMSCRIBE_HDL_DIR and the targets
# memscribe-images and memscribe-clean. memscribe(1) is the full reference.
#
# No .DELETE_ON_ERROR here: it would hold for the whole including Makefile.
# The image rule removes what a failed run wrote by itself.

# Before anything else is included: the folder of this file.
memscribe.here := $(dir $(lastword $(MAKEFILE_LIST)))
memscribe.saved_goal := $(.DEFAULT_GOAL)

MEMSCRIBE_BUILD_DIR ?= build/memscribe
MEMSCRIBE ?= memscribe
MEMSCRIBE_LINT ?= memscribe-lint
MEMSCRIBE_LINT_OPTIONS ?=
# The bench kit installed beside this file.
MEMSCRIBE_HDL_DIR ?= $(abspath $(memscribe.here)hdl)

define memscribe.newline


endef
memscribe.hash := \#
memscribe.dollar := $$
memscribe.backslash := $(patsubst %x,%,\x)
memscribe.open := (
memscribe.close := )
# What make reads as something other than a plain name: a rule or pattern
# (: % ; = |), a comment (#), a reference ($), an escape (\), a glob
# (* ? [ ]). An archive member, x(y), is checked on its own.
memscribe.special := : $(memscribe.hash) % ; = $(memscribe.dollar) $(memscribe.backslash) * ? [ ] |

# A program as the rules run it: a bare name looked up on PATH now, a
# relative path made absolute, since the converter runs in the image's folder.
memscribe.locate = $(if $(findstring /,$1),$(abspath $1),$(shell command -v '$1' 2>/dev/null))
memscribe.converter := $(call memscribe.locate,$(MEMSCRIBE))
memscribe.lint := $(if $(strip $(MEMSCRIBE_LINT)),$(call memscribe.locate,$(strip $(MEMSCRIBE_LINT))))

memscribe.build_dir := $(patsubst %/,%,$(strip $(MEMSCRIBE_BUILD_DIR)))
memscribe.in_place := $(filter .,$(memscribe.build_dir))

# A word quoted for the shell.
memscribe.quote = '$(subst ','\'',$1)'

# A name written with an escaped space arrives as two words, the first ending
# in a backslash; joined again here, so that the message can show it whole.
memscribe.escaped_space := \<space>
memscribe.scripts := $(subst $(memscribe.backslash) ,$(memscribe.escaped_space),$(MEMSCRIBE_SCRIPTS))
memscribe.show = $(subst $(memscribe.escaped_space),$(memscribe.backslash) ,$1)

memscribe.refuse = $(error memscribe.mk: the script '$(call memscribe.show,$1)' $2)

# A script that is not there now but whose name, with a space and more, is:
# $(wildcard) split a name holding white space into words.
memscribe.check_split = $(foreach script,$(filter-out $(wildcard $(memscribe.scripts)),$(memscribe.scripts)),\
  $(if $(wildcard $(script)\ *),$(call memscribe.refuse,$(script),is the first part of a name holding white space \
  ('$(wildcard $(script)\ *)'); make cannot keep white space in a name: rename the script)))

memscribe.check_name = \
  $(if $(findstring $(memscribe.escaped_space),$1),$(call memscribe.refuse,$1,holds white space; make cannot keep white space in a name: rename the script))\
  $(foreach character,$(memscribe.special),$(if $(findstring $(character),$1),\
    $(call memscribe.refuse,$1,holds '$(character)' and make reads that as more than a name: rename the script)))\
  $(if $(and $(findstring $(memscribe.open),$1),$(filter %$(memscribe.close),$1)),\
    $(call memscribe.refuse,$1,has the form x(y) and make reads that as an archive member: rename the script))\
  $(if $(filter %.mem %.log,$1),$(call memscribe.refuse,$1,has the name of an image or a transcript: give scripts another extension))

# Only a list holding one of the characters needs the word-by-word checks.
memscribe.check_names = $(if $(strip $(foreach character,$(memscribe.escaped_space) $(memscribe.special) $(memscribe.open) .mem .log,\
  $(findstring $(character),$(memscribe.scripts)))),$(foreach script,$(memscribe.scripts),$(call memscribe.check_name,$(script))))

$(call memscribe.check_names)
$(call memscribe.check_split)

# The script's path below the Makefile's folder; outside it (../, absolute),
# its file name alone. Beside the scripts, the script's own path.
memscribe.relative = $(patsubst $(CURDIR)/%,%,$(abspath $1))
memscribe.kept = $(if $(filter /%,$(call memscribe.relative,$1)),$(notdir $1),$(call memscribe.relative,$1))
memscribe.copy_of = $(if $(memscribe.in_place),$(call memscribe.relative,$1),$(memscribe.build_dir)/$(call memscribe.kept,$1))
# The converter's own naming of the bare file name: cut at its last dot.
memscribe.stem = $(if $(findstring .,$(notdir $1)),$(basename $1),$1)
memscribe.image_of = $(call memscribe.stem,$(call memscribe.copy_of,$1)).mem

# One variable per image, naming the script that claimed it: two scripts
# that would write one image (and so one transcript and, for one file name,
# one copy) are refused as the second is read.
memscribe.claim = $(if $(memscribe.claimed.$2),\
  $(if $(filter $(abspath $(memscribe.claimed.$2)),$(abspath $1)),\
    $(error memscribe.mk: the script '$1' is given twice (also as '$(memscribe.claimed.$2)')),\
    $(error memscribe.mk: the scripts '$(memscribe.claimed.$2)' and '$1' would both write $2)),\
  $(eval memscribe.claimed.$2 := $1))$2

MEMSCRIBE_IMAGES := $(foreach script,$(memscribe.scripts),$(call memscribe.claim,$(script),$(call memscribe.image_of,$(script))))

memscribe.programs := $(memscribe.converter) $(memscribe.lint)
$(eval $(foreach script,$(memscribe.scripts),$(call memscribe.image_of,$(script)): $(script) $(memscribe.programs)$(memscribe.newline)))

# The files a run of one image may leave, given the image ($@) and its script
# ($<): never the script itself.
memscribe.outputs = $(call memscribe.quote,$@) $(call memscribe.quote,$(basename $@).log)$(if $(memscribe.in_place),, $(call memscribe.quote,$(dir $@)$(notdir $<)))
# A script name that starts with '-' is no option of the lint.
memscribe.lint_operand = $(if $(filter -%,$1),./$1,$1)

# Each image from nothing: whatever an earlier run left is removed before
# the lint, which writes nothing, and what the copy and the conversion wrote
# when they fail, so that no image, transcript or copy stands for a script
# that now fails.
$(MEMSCRIBE_IMAGES):
	@echo 'Converting $<'
	@rm -f -- $(memscribe.outputs)
	@$(if $(memscribe.converter),,echo 'memscribe.mk: $(MEMSCRIBE) is not on PATH (set MEMSCRIBE)' >&2; exit 1)
	@$(if $(memscribe.lint),$(call memscribe.quote,$(memscribe.lint)) --format=gcc $(MEMSCRIBE_LINT_OPTIONS) \
	    $(call memscribe.quote,$(call memscribe.lint_operand,$<)),\
	  $(if $(strip $(MEMSCRIBE_LINT)),echo 'memscribe.mk: $(MEMSCRIBE_LINT) is not on PATH (set MEMSCRIBE_LINT, or empty for no lint)' >&2; exit 1,:))
	@$(if $(memscribe.in_place),,mkdir -p -- $(call memscribe.quote,$(dir $@)) && \
	  cp -- $(call memscribe.quote,$<) $(call memscribe.quote,$(dir $@)$(notdir $<)) &&) \
	  (cd $(call memscribe.quote,$(dir $@)) && exec $(call memscribe.quote,$(memscribe.converter)) \
	    $(call memscribe.quote,$(notdir $<)) >$(call memscribe.quote,$(notdir $(basename $@).log))) || { \
	  tail -n 1 -- $(call memscribe.quote,$(basename $@).log) >&2; rm -f -- $(memscribe.outputs); exit 1; }

memscribe-images: $(MEMSCRIBE_IMAGES)

# The list goes through a file: thousands of names are over the limit of one
# command's arguments. Every byte is escaped for xargs, which would read
# quotes; names hold no white space, so each line is one name.
memscribe.cleaned := $(MEMSCRIBE_IMAGES) $(patsubst %.mem,%.log,$(MEMSCRIBE_IMAGES))\
  $(if $(memscribe.in_place),,$(foreach script,$(memscribe.scripts),$(call memscribe.copy_of,$(script))))
memscribe-clean:
	$(eval memscribe.clean_list := $(shell mktemp))$(file >$(memscribe.clean_list),$(memscribe.cleaned))
	@tr ' ' '\n' <$(memscribe.clean_list) | sed 's/./\\&/g' | xargs rm -f --; \
	  status=$$?; rm -f $(memscribe.clean_list); exit $$status

.PHONY: memscribe-images memscribe-clean
.DEFAULT_GOAL := $(memscribe.saved_goal)
